#include "name_order.h"

#include <algorithm>

#include "kit/text/ascii_text.h"

namespace kit {

namespace {

unsigned char Folded(char character) {
  return static_cast<unsigned char>(LowerLetter(character));
}

// The end of the run of digits that starts at an index.
std::size_t DigitsEnd(std::string_view name, std::size_t start) {
  while (start < name.size() && IsDigit(name[start])) ++start;
  return start;
}

// Compares two runs of digits by the numbers they write: -1, 0 or 1.
int CompareNumbers(std::string_view left, std::string_view right) {
  const auto significant = [](std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
  };
  const std::string_view a = significant(left);
  const std::string_view b = significant(right);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Letters without regard to case and runs of digits by their value: -1, 0 or 1.
int CompareAsRead(std::string_view left, std::string_view right) {
  std::size_t a = 0;
  std::size_t b = 0;
  while (a < left.size() && b < right.size()) {
    if (IsDigit(left[a]) && IsDigit(right[b])) {
      const std::size_t aEnd = DigitsEnd(left, a);
      const std::size_t bEnd = DigitsEnd(right, b);
      const int order = CompareNumbers(left.substr(a, aEnd - a), right.substr(b, bEnd - b));
      if (order != 0) return order;
      a = aEnd;
      b = bEnd;
      continue;
    }
    const unsigned char x = Folded(left[a]);
    const unsigned char y = Folded(right[b]);
    if (x != y) return x < y ? -1 : 1;
    ++a;
    ++b;
  }
  if (a < left.size()) return 1;
  if (b < right.size()) return -1;
  return 0;
}

// Character by character without regard to case, then by bytes: a total order.
bool CharacterBefore(std::string_view left, std::string_view right) {
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t index = 0; index < common; ++index) {
    const unsigned char a = Folded(left[index]);
    const unsigned char b = Folded(right[index]);
    if (a != b) return a < b;
  }
  if (left.size() != right.size()) return left.size() < right.size();
  return left < right;
}

}  // namespace

bool NameBefore(std::string_view left, std::string_view right) {
  const int order = CompareAsRead(left, right);
  if (order != 0) return order < 0;
  // Equal as read ("part01" and "part1", "A" and "a"): an order all the same.
  return CharacterBefore(left, right);
}

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), NameBefore);
}

}  // namespace kit
