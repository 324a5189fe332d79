// Blocks for the nodes of one owner's linked lists. A battle makes and ends
// dozens of objects every update, each with a node in its pool's live list:
// the nodes come from chunks the owner keeps, reused last-freed-first, so
// that the list costs no heap traffic and its nodes sit close together for
// the walks over it.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <new>
#include <vector>

class NodePool {
public:
    // Large enough for a list node holding a pointer (two links and the
    // value); other sizes go to the heap.
    static constexpr size_t kBlockSize = 32;

    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    void* Allocate(size_t bytes) {
        if (bytes > kBlockSize) return ::operator new(bytes);
        if (!free_) Grow();
        Block* b = free_;
        free_ = b->next;
        return b;
    }
    void Free(void* p, size_t bytes) noexcept {
        if (bytes > kBlockSize) {
            ::operator delete(p);
            return;
        }
        Block* b = static_cast<Block*>(p);
        b->next = free_;
        free_ = b;
    }

private:
    union Block {
        Block* next;
        alignas(std::max_align_t) std::byte bytes[kBlockSize];
    };
    static constexpr size_t kChunkBlocks = 128;

    void Grow() {
        chunks_.push_back(std::make_unique<Block[]>(kChunkBlocks));
        Block* chunk = chunks_.back().get();
        // Handed out in address order.
        for (size_t i = kChunkBlocks; i-- > 0;) {
            chunk[i].next = free_;
            free_ = &chunk[i];
        }
    }

    std::vector<std::unique_ptr<Block[]>> chunks_;
    Block* free_ = nullptr;
};

// An allocator drawing from a NodePool; without one (default-made), from
// the heap. Two are equal when they draw from the same place, so a list's
// nodes only ever go back where they came from.
template <class T>
class NodePoolAllocator {
public:
    using value_type = T;

    NodePoolAllocator() noexcept = default;
    explicit NodePoolAllocator(NodePool* pool) noexcept : pool_(pool) {}
    template <class U>
    NodePoolAllocator(const NodePoolAllocator<U>& other) noexcept : pool_(other.Pool()) {}

    T* allocate(size_t n) {
        const size_t bytes = n * sizeof(T);
        static_assert(alignof(T) <= alignof(std::max_align_t));
        return static_cast<T*>(pool_ ? pool_->Allocate(bytes) : ::operator new(bytes));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (pool_)
            pool_->Free(p, n * sizeof(T));
        else
            ::operator delete(p);
    }

    NodePool* Pool() const noexcept { return pool_; }
    template <class U>
    bool operator==(const NodePoolAllocator<U>& other) const noexcept {
        return pool_ == other.Pool();
    }

private:
    NodePool* pool_ = nullptr;
};

// The live list of a pool of objects.
template <class B>
using PooledList = std::list<B*, NodePoolAllocator<B*>>;
