/*
 * Keeps one shared total of the bytes that all live charges hold; a charge grows it only within
 * the budget, gives its bytes back when released or destroyed, and hands them on when moved.
 */
#include "runtime/core/asset_budget.h"

namespace core {
namespace {
uint64_t gCharged = 0;
}  // namespace

BudgetCharge& BudgetCharge::operator=(BudgetCharge&& other) noexcept {
    if (this != &other) {
        release(bytes_);
        bytes_ = other.bytes_;
        other.bytes_ = 0;
    }
    return *this;
}

bool BudgetCharge::add(uint64_t bytes) {
    // Compares against the room left, never the sum, so an enormous request cannot overflow.
    if (bytes > kAssetBudgetBytes - gCharged) return false;
    gCharged += bytes;
    bytes_ += bytes;
    return true;
}

void BudgetCharge::release(uint64_t bytes) {
    if (bytes > bytes_) bytes = bytes_;
    bytes_ -= bytes;
    gCharged -= bytes;
}

uint64_t assetBytesCharged() { return gCharged; }

bool budgetHolds(uint64_t bytes) { return bytes <= kAssetBudgetBytes - gCharged; }

}  // namespace core
