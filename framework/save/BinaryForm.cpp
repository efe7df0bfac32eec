#include "framework/save/BinaryForm.h"

#include <bit>
#include <stdexcept>

namespace Kelo::Save {

namespace {
constexpr char BoolTag = 'b', IntTag = 'i', UIntTag = 'u', DoubleTag = 'd', StringTag = 's', ListTag = 'l';
}

void BinaryWriter::Fixed(std::uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) _bytes += static_cast<char>((bits >> (8 * i)) & 0xff);
}

void BinaryWriter::WriteBool(bool value) {
    Tag(BoolTag);
    _bytes += value ? '\1' : '\0';
}
void BinaryWriter::WriteInt(std::int64_t value) {
    Tag(IntTag);
    Fixed(static_cast<std::uint64_t>(value), 8);
}
void BinaryWriter::WriteUInt(std::uint64_t value) {
    Tag(UIntTag);
    Fixed(value, 8);
}
void BinaryWriter::WriteDouble(double value) {
    Tag(DoubleTag);
    Fixed(std::bit_cast<std::uint64_t>(value), 8);
}
void BinaryWriter::WriteString(const std::string& value) {
    if (value.size() > 0xffffffffu) throw std::length_error("A text of the binary form is over 4 GiB.");
    Tag(StringTag);
    Fixed(value.size(), 4);
    _bytes += value;
}
void BinaryWriter::BeginList(std::size_t count) {
    if (count > 0xffffffffu) throw std::length_error("A list of the binary form has over 2^32 elements.");
    Tag(ListTag);
    Fixed(count, 4);
}

void BinaryReader::Expect(char tag, const char* what) {
    if (_at >= _bytes.size())
        throw FormatError("The binary data ends at byte " + std::to_string(_at) + " where " + what + " should be.");
    if (_bytes[_at] != tag)
        throw FormatError("The binary data holds tag '" + std::string(1, _bytes[_at]) + "' at byte " +
                          std::to_string(_at) + " where " + what + " should be.");
    ++_at;
}

std::uint64_t BinaryReader::Fixed(int bytes) {
    if (_bytes.size() - _at < static_cast<std::size_t>(bytes))
        throw FormatError("The binary data is cut short at byte " + std::to_string(_at) + ".");
    std::uint64_t bits = 0;
    for (int i = 0; i < bytes; ++i) bits |= std::uint64_t(static_cast<unsigned char>(_bytes[_at++])) << (8 * i);
    return bits;
}

// A count can never exceed the bytes left, one per element at least: a damaged count fails here rather
// than asking for a huge allocation.
std::size_t BinaryReader::Count(const char* what) {
    const auto count = static_cast<std::size_t>(Fixed(4));
    if (count > _bytes.size() - _at)
        throw FormatError(std::string("The binary data gives ") + what + " of " + std::to_string(count) +
                          " at byte " + std::to_string(_at) + ", more than is left.");
    return count;
}

bool BinaryReader::ReadBool() {
    Expect(BoolTag, "a bool");
    const std::uint64_t v = Fixed(1);
    if (v > 1) throw FormatError("The binary data holds a byte other than 0 or 1 as a bool.");
    return v == 1;
}
std::int64_t BinaryReader::ReadInt() {
    Expect(IntTag, "a signed number");
    return static_cast<std::int64_t>(Fixed(8));
}
std::uint64_t BinaryReader::ReadUInt() {
    Expect(UIntTag, "an unsigned number");
    return Fixed(8);
}
double BinaryReader::ReadDouble() {
    Expect(DoubleTag, "a floating-point number");
    return std::bit_cast<double>(Fixed(8));
}
std::string BinaryReader::ReadString() {
    Expect(StringTag, "a text");
    const std::size_t length = Count("a text length");
    std::string out = _bytes.substr(_at, length);
    _at += length;
    return out;
}
std::size_t BinaryReader::BeginList() {
    Expect(ListTag, "a list");
    return Count("a list length");
}
void BinaryReader::End() const {
    if (_at != _bytes.size())
        throw FormatError("The binary data has " + std::to_string(_bytes.size() - _at) + " bytes after its value.");
}

}  // namespace Kelo::Save
