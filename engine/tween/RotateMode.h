#pragma once
namespace engine {

// How an angle tween turns between its start and end angles (degrees).
enum class RotateMode {
    Fast,                     // the shortest way: 350 → 10 turns +20
    FastBeyond360,            // the literal difference: 0 → 360 turns once, for endless spinning
    FullTurn = FastBeyond360,
};

}  // namespace engine
