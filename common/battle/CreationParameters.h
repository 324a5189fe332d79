// A pooled object's creation values. Objects are made by the dozen every
// update and most take a handful of values: those live inside the object,
// so making one costs no heap block; longer lists go to the heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

template <class T, size_t kInline = 4>
class CreationParameters {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    CreationParameters() = default;
    // data_ may point into this object: it never moves or copies.
    CreationParameters(const CreationParameters&) = delete;
    CreationParameters& operator=(const CreationParameters&) = delete;

    // n values (n > 0) copied from `values`, or zeros without them.
    void Assign(const T* values, size_t n) {
        T* to = inline_;
        if (n > kInline) {
            heap_.reset(new T[n]);
            to = heap_.get();
        } else {
            heap_.reset();
        }
        if (values)
            std::memcpy(to, values, n * sizeof(T));
        else
            std::fill_n(to, n, T{});
        data_ = to;
    }

    T* get() const { return data_; }
    T& operator[](size_t i) const { return data_[i]; }
    explicit operator bool() const { return data_ != nullptr; }
    friend bool operator==(const CreationParameters& p, std::nullptr_t) {
        return p.data_ == nullptr;
    }

private:
    T inline_[kInline] = {};
    std::unique_ptr<T[]> heap_;
    T* data_ = nullptr;  // null: no values were given
};
