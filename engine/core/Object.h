#pragma once
// Base of everything that lives in a scene. Each object carries a liveness token; weak references read
// as empty once the token is gone, which happens when the object is really deleted.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

using ObjectId = std::uint64_t;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Creation order across the whole run: the stable id used wherever a fixed order is needed.
    ObjectId Id() const { return _id; }
    std::weak_ptr<void> LifeToken() const { return _life; }

private:
    ObjectId _id;
    std::shared_ptr<char> _life;
};

}  // namespace engine
