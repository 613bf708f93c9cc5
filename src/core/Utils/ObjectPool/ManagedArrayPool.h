#pragma once

#include "core/Utils/ObjectPool/QKArrayPool.h"

#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

/// Walks the elements a buffer held when the walk began: `MoveNext` before each `Current`.
template <class T>
struct ManagedArrayPoolEnumerator {
    T* array = nullptr;
    int count = 0;
    int index = -1;

    bool MoveNext() { return ++index < count; }
    T& Current() const { return array[index]; }
    void Reset() { index = -1; }
    void Dispose() {}
};

/// A bounded list over one rented array, given back when the buffer is disposed or destroyed. Its capacity is fixed.
template <class T>
class ManagedArrayPool {
public:
    explicit ManagedArrayPool(int size) {
        if (size <= 0)
            throw std::invalid_argument("size must be positive, not " + std::to_string(size));
        capacity = size;
        array = QKArrayPool<T>::Rent(static_cast<std::size_t>(size));
        rented = true;
    }
    /// A buffer holding a copy of `container`.
    template <class Container>
        requires requires(const Container& c) { std::size(c); }
    explicit ManagedArrayPool(const Container& container) {
        count = capacity = static_cast<int>(std::size(container));
        array = QKArrayPool<T>::Rent(static_cast<std::size_t>(count));
        rented = true;
        std::copy(std::begin(container), std::end(container), array.begin());
    }
    ManagedArrayPool(ManagedArrayPool&& other) noexcept
        : array(std::move(other.array)),
          rented(std::exchange(other.rented, false)),
          count(other.count),
          capacity(other.capacity) {}
    ManagedArrayPool& operator=(ManagedArrayPool&& other) noexcept {
        if (this != &other) {
            Dispose();
            array = std::move(other.array);
            rented = std::exchange(other.rented, false);
            count = other.count;
            capacity = other.capacity;
        }
        return *this;
    }
    ~ManagedArrayPool() { Dispose(); }

    static ManagedArrayPool Rent64Kb() { return ManagedArrayPool(65'536); }
    static ManagedArrayPool Rent1Mb() { return ManagedArrayPool(1'048'576); }
    static ManagedArrayPool Rent2Mb() { return ManagedArrayPool(2'097'152); }
    static ManagedArrayPool Rent4Mb() { return ManagedArrayPool(4'194'304); }
    static ManagedArrayPool Rent8Mb() { return ManagedArrayPool(8'388'608); }

    /// The rented array itself, which may be longer than `Capacity`; null after `Dispose`.
    T* Array() { return rented ? array.data() : nullptr; }
    int Count() const { return count; }
    int Capacity() const { return capacity; }

    T& operator[](int index) {
        check(index);
        return array[static_cast<std::size_t>(index)];
    }
    std::span<T> Span() {
        if (!rented && capacity > 0)
            throw std::out_of_range("the buffer was disposed");
        return rented ? std::span<T>(array.data(), static_cast<std::size_t>(capacity)) : std::span<T>();
    }
    void Append(T value) {
        if (count >= capacity)
            throw std::out_of_range("the buffer is full at " + std::to_string(capacity));
        if (!rented)
            throw std::out_of_range("the buffer was disposed");
        array[static_cast<std::size_t>(count++)] = std::move(value);
    }

    /// Over the first `Count` elements; a buffer disposed while it held some throws std::out_of_range.
    ManagedArrayPoolEnumerator<T> GetEnumerator() {
        const auto walked = elements();
        return {walked.data(), static_cast<int>(walked.size())};
    }
    /// The first `Count` elements.
    T* begin() { return elements().data(); }
    T* end() { return elements().data() + elements().size(); }

    /// Gives the array back, cleared when its elements hold anything that must be let go of.
    void Dispose() {
        if (!rented)
            return;
        rented = false;
        QKArrayPool<T>::Return(std::move(array), !std::is_trivially_copyable_v<T>);
        array = {};
    }

private:
    std::vector<T> array;
    bool rented = false;
    int count = 0;
    int capacity = 0;

    void check(int index) const {
        if (index < 0 || index >= capacity || !rented)
            throw std::out_of_range("index " + std::to_string(index) + " is outside the buffer of " +
                                    std::to_string(capacity));
    }
    std::span<T> elements() {
        if (!rented && count > 0)
            throw std::out_of_range("the buffer was disposed");
        return rented ? std::span<T>(array.data(), static_cast<std::size_t>(count)) : std::span<T>();
    }
};
