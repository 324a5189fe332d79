// Handle tables: resources and pooled objects are reached through 32-bit
// handles (serial << 16 | slot) so a handle that outlives its object finds
// nothing instead of a newer object in the same slot.
#pragma once

#include <cstdint>
#include <deque>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/CriticalSection.h"
#include "engine/FatalError.h"

using ManagedHandle = uint32_t;

namespace handle_detail {

constexpr uint32_t kMaxSlots = 0x10000;

inline uint32_t SlotOf(ManagedHandle h) { return h & 0xFFFFu; }
inline uint32_t SerialOf(ManagedHandle h) { return h >> 16; }

// A free slot's generation is 0, so a handle with serial 0 (never issued,
// handle 0 among them) must not match it: freeing it would list the slot
// twice and hand one slot to two owners.
inline bool Matches(const std::vector<uint32_t>& generations, ManagedHandle h) {
    uint32_t slot = SlotOf(h);
    return SerialOf(h) != 0 && slot < generations.size() && generations[slot] == SerialOf(h);
}

// Serials run 1..65535 and wrap to 1; 0 is never issued.
inline uint32_t NextSerial(uint32_t serial) { return serial >= 0xFFFFu ? 1u : serial + 1u; }

[[noreturn]] inline void TableFull() {
    // A 65,537th slot would alias the serial bits of its handles.
    FatalError("handle table full (65536 slots)", "Error");
}

}  // namespace handle_detail

// Values of type T kept in slots that never move.
template <class T>
class CHandleManager {
public:
    CHandleManager() = default;
    virtual ~CHandleManager() = default;
    CHandleManager(const CHandleManager&) = delete;
    CHandleManager& operator=(const CHandleManager&) = delete;

    // The most recently freed slot is reused first and keeps its old value;
    // a new slot starts zero-initialised.
    T* Allocate(ManagedHandle* handle) {
        lock_.Enter();
        ScopedLock guard(&lock_);
        uint32_t slot;
        if (!freeList_.empty()) {
            slot = freeList_.back();
            freeList_.pop_back();
        } else {
            if (addresses_.size() >= handle_detail::kMaxSlots) handle_detail::TableFull();
            slot = static_cast<uint32_t>(addresses_.size());
            storage_.emplace_back();
            addresses_.push_back(&storage_.back());
            generations_.push_back(0);
        }
        serial_ = handle_detail::NextSerial(serial_);
        generations_[slot] = serial_;
        *handle = (serial_ << 16) | slot;
        return addresses_[slot];
    }

    T* Get(ManagedHandle handle) {
        lock_.Enter();
        ScopedLock guard(&lock_);
        if (!handle_detail::Matches(generations_, handle)) return nullptr;
        return addresses_[handle_detail::SlotOf(handle)];
    }

    void Free(ManagedHandle handle) {
        lock_.Enter();
        ScopedLock guard(&lock_);
        if (!handle_detail::Matches(generations_, handle)) return;
        uint32_t slot = handle_detail::SlotOf(handle);
        generations_[slot] = 0;
        freeList_.push_back(slot);
    }

    size_t SlotCount() {
        lock_.Enter();
        ScopedLock guard(&lock_);
        return addresses_.size();
    }

private:
    std::deque<T> storage_;
    std::vector<T*> addresses_;
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> freeList_;  // most recently freed last
    uint32_t serial_ = 0;
    CCriticalSection lock_;
};

// One object of class T per slot, constructed in place on every allocation
// and destroyed on every release; the memory stays with the slot.
template <class T>
class CHandleManagerEx {
public:
    CHandleManagerEx() = default;
    virtual ~CHandleManagerEx() {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (generations_[i] != 0) slots_[i]->~T();
            ::operator delete(static_cast<void*>(slots_[i]), std::align_val_t(alignof(T)));
        }
    }
    CHandleManagerEx(const CHandleManagerEx&) = delete;
    CHandleManagerEx& operator=(const CHandleManagerEx&) = delete;

    T* Allocate(ManagedHandle* handle) {
        lock_.Enter();
        ScopedLock guard(&lock_);
        uint32_t slot;
        if (!freeList_.empty()) {
            slot = freeList_.back();
            freeList_.pop_back();
        } else {
            if (slots_.size() >= handle_detail::kMaxSlots) handle_detail::TableFull();
            slot = static_cast<uint32_t>(slots_.size());
            void* memory = ::operator new(sizeof(T), std::align_val_t(alignof(T)));
            slots_.push_back(static_cast<T*>(memory));
            generations_.push_back(0);
        }
        T* object;
        try {
            object = new (static_cast<void*>(slots_[slot])) T();
        } catch (...) {
            freeList_.push_back(slot);
            throw;
        }
        serial_ = handle_detail::NextSerial(serial_);
        generations_[slot] = serial_;
        *handle = (serial_ << 16) | slot;
        return object;
    }

    T* Get(ManagedHandle handle) {
        lock_.Enter();
        ScopedLock guard(&lock_);
        if (!handle_detail::Matches(generations_, handle)) return nullptr;
        return slots_[handle_detail::SlotOf(handle)];
    }

    void Release(ManagedHandle handle) {
        lock_.Enter();
        ScopedLock guard(&lock_);
        if (!handle_detail::Matches(generations_, handle)) return;
        uint32_t slot = handle_detail::SlotOf(handle);
        generations_[slot] = 0;
        slots_[slot]->~T();
        freeList_.push_back(slot);
    }

    size_t SlotCount() {
        lock_.Enter();
        ScopedLock guard(&lock_);
        return slots_.size();
    }

private:
    std::vector<T*> slots_;
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> freeList_;  // most recently freed last
    uint32_t serial_ = 0;
    CCriticalSection lock_;
};
