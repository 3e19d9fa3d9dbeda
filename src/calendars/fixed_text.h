// A text of bounded length that can be built while compiling: the calendars write their
// fixed layouts with it where a std::string cannot be used in a constant expression.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tallimere {

template <std::size_t Capacity>
class FixedText {
 public:
  constexpr FixedText& operator+=(char c) {
    Grow(1);
    chars_[size_++] = c;
    return *this;
  }

  constexpr FixedText& operator+=(std::string_view text) {
    Grow(text.size());
    for (const char c : text) {
      chars_[size_++] = c;
    }
    return *this;
  }

  constexpr FixedText& append(std::size_t count, char c) {
    Grow(count);
    for (std::size_t i = 0; i < count; ++i) {
      chars_[size_++] = c;
    }
    return *this;
  }

  [[nodiscard]] constexpr std::size_t size() const { return size_; }
  [[nodiscard]] constexpr std::string_view View() const { return {chars_.data(), size_}; }

 private:
  // Going past the capacity is a fault of the layout code; in a constant expression it stops
  // the compilation.
  constexpr void Grow(std::size_t count) const {
    if (size_ + count > Capacity) {
      throw "FixedText capacity exceeded";
    }
  }

  std::array<char, Capacity> chars_{};
  std::size_t size_ = 0;
};

}  // namespace tallimere
