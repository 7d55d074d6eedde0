#pragma once
// ScratchVectors<T>: reusable vectors for the World's walks that hooks can re-enter (a
// deactivation whose OnDisable deactivates more, a broadcast whose handler broadcasts).
// Each walk borrows one for its duration and gives it back emptied with its capacity,
// so a walk allocates only until the deepest re-entry has been seen once.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ScratchVectors {
public:
    class Lease {
    public:
        explicit Lease(ScratchVectors& pool) : pool_(pool) {
            if (!pool_.free_.empty()) {
                vector_ = std::move(pool_.free_.back());
                pool_.free_.pop_back();
            }
        }
        ~Lease() {
            vector_.clear();
            pool_.free_.push_back(std::move(vector_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return vector_; }
        std::vector<T>* operator->() { return &vector_; }

    private:
        ScratchVectors& pool_;
        std::vector<T> vector_;
    };

    Lease Borrow() { return Lease(*this); }

private:
    std::vector<std::vector<T>> free_;
};

}  // namespace engine
