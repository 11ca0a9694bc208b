// Box2D times every island it solves for its step profile (b2World::GetProfile), reading the wall clock
// several times an island per step; every unit in flight is an island of its own, so those reads were a
// sizeable share of a battle's frame. Nothing here reads that profile, so the clock is stopped: these
// definitions stand in for the shared library's own, which it calls through its symbol table. The
// simulation never looks at the timer, so bodies move exactly as before.
//
// Linked straight into each program (an archive member nothing refers to would be left out), and only
// against the shared library: a Box2D built into the program brings its own timer.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
