#pragma once
namespace game {

// A service that the scene's entry point initialises, in the authored order.
class IEntryPointable {
public:
    virtual ~IEntryPointable() = default;
    virtual void Init() = 0;
};

}  // namespace game
