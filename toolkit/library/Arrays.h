#pragma once
// Arrays with any lower bound whose every index is checked: an index out of range is a
// programming error and raises ERangeError.

#include <array>
#include <cstddef>
#include <stdexcept>

namespace ludrix {

class ERangeError : public std::out_of_range {
public:
    ERangeError() : std::out_of_range("Range check error") {}
};

template <typename T, int Lo, int Hi>
struct TArray {
    static_assert(Lo <= Hi, "an array needs at least one element");
    std::array<T, Hi - Lo + 1> Items;

    static constexpr int Low() { return Lo; }
    static constexpr int High() { return Hi; }
    static constexpr int Length() { return Hi - Lo + 1; }

    constexpr T& operator[](int I) { return Items[Offset(I)]; }
    constexpr const T& operator[](int I) const { return Items[Offset(I)]; }

    constexpr auto begin() { return Items.begin(); }
    constexpr auto end() { return Items.end(); }
    constexpr auto begin() const { return Items.begin(); }
    constexpr auto end() const { return Items.end(); }

    friend constexpr bool operator==(const TArray&, const TArray&) = default;

private:
    static constexpr std::size_t Offset(int I) {
        if (I < Lo || I > Hi) throw ERangeError();
        return static_cast<std::size_t>(I - Lo);
    }
};

// A read-only view of any array, indexed from 0 to High().
template <typename T>
class TOpenArray {
public:
    template <int Lo, int Hi>
    constexpr TOpenArray(const TArray<T, Lo, Hi>& A) : FData(A.Items.data()), FCount(A.Length()) {}
    constexpr TOpenArray(const T* Data, int Count) : FData(Data), FCount(Count) {}

    constexpr int High() const { return FCount - 1; }
    constexpr const T& operator[](int I) const {
        if (I < 0 || I >= FCount) throw ERangeError();
        return FData[I];
    }

private:
    const T* FData;
    int FCount;
};

}  // namespace ludrix
