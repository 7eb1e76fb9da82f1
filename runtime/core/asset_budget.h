// The memory that loaded pictures, fonts and sounds may hold, counted alike on every target: a
// load that would pass the budget fails on the desktop as it would on the handheld, so the same
// slots hold the same assets everywhere.
#pragma once

#include <cstdint>

namespace core {

// Fits the handheld's 64 MB beside the program, the two surfaces, the music and the C library's
// own heap. The game's assets take about 9 MB of it; a load counts what it holds while decoding
// as well.
constexpr uint64_t kAssetBudgetBytes = 40u << 20;

// Bytes counted against the budget for as long as this lives; moves with what it pays for.
// Used from the game's thread only.
class BudgetCharge {
public:
    BudgetCharge() = default;
    BudgetCharge(BudgetCharge&& other) noexcept : bytes_(other.bytes_) { other.bytes_ = 0; }
    BudgetCharge& operator=(BudgetCharge&& other) noexcept;
    BudgetCharge(const BudgetCharge&) = delete;
    BudgetCharge& operator=(const BudgetCharge&) = delete;
    ~BudgetCharge() { release(bytes_); }

    // Counts bytes more; false, counting nothing, when the budget cannot hold them.
    [[nodiscard]] bool add(uint64_t bytes);
    void release(uint64_t bytes);
    uint64_t bytes() const { return bytes_; }

private:
    uint64_t bytes_ = 0;
};

// What every live charge holds together.
uint64_t assetBytesCharged();
// Whether bytes more would still fit, without counting them.
bool budgetHolds(uint64_t bytes);

}  // namespace core
