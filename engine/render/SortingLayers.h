#pragma once
// Named sorting layers in their fixed drawing order, back to front.
#include <array>
#include <string_view>

namespace engine {

class SortingLayers {
public:
    static constexpr std::array<std::string_view, 5> kNames{"Background", "Default", "Field", "FrontSort",
                                                             "Interface"};
    // The layer's identifier, or -1 for an unknown name.
    static int NameToID(std::string_view name) {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == name) return static_cast<int>(i);
        return -1;
    }
    static std::string_view IDToName(int id) {
        return id >= 0 && id < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(id)] : "";
    }
};

}  // namespace engine
