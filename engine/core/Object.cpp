/*
 * Stamps each new object with the next id and a fresh liveness token.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
ObjectId g_nextObjectId = 1;
}

Object::Object() : _id(g_nextObjectId++), _life(std::make_shared<char>(0)) {}

Object::~Object() = default;

}  // namespace engine
