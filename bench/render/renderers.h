// The two ways of drawing the scene that the benchmark compares.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// Through the runtime's seam on the headless back end; the pictures are loaded from the folder.
class CoreScene {
public:
    explicit CoreScene(const std::string& folder);
    void draw();
    const uint32_t* pixels() const;  // 320x240, 0x00RRGGBB
};

// Through SDL2's own software blitting onto a 320x240 SDL surface, as a baseline.
class SdlScene {
public:
    explicit SdlScene(const std::string& folder);
    ~SdlScene();
    SdlScene(const SdlScene&) = delete;
    SdlScene& operator=(const SdlScene&) = delete;
    void draw();
    const uint32_t* pixels() const;

private:
    struct Surfaces;
    Surfaces* s_;
};

}  // namespace bench
