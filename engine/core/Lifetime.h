#pragma once
// Lifetime: a liveness token shared with every Handle that points at this object.
// Scene objects and components derive from it; when they are freed the token dies
// and every Handle to them reads as empty.
#include <memory>

namespace engine {

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<void> Token() const { return token_; }

private:
    std::shared_ptr<void> token_;
};

}  // namespace engine
