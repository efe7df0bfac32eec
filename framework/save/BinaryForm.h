#pragma once
// The file save's binary form: a small tagged format of our own. Every value carries a one-byte tag, so a
// file read as the wrong type fails by name rather than yielding garbage. Numbers are little-endian.
// A type opts in by specialising BinaryForm<T> with Write(writer, value) and Read(reader).
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/StringExtensions.h"

namespace Kelo::Save {

class BinaryWriter {
public:
    void WriteBool(bool value);
    void WriteInt(std::int64_t value);
    void WriteUInt(std::uint64_t value);
    void WriteDouble(double value);
    void WriteString(const std::string& value);
    void BeginList(std::size_t count);
    const std::string& Bytes() const { return _bytes; }

private:
    void Tag(char tag) { _bytes += tag; }
    void Fixed(std::uint64_t bits, int bytes);
    std::string _bytes;
};

class BinaryReader {
public:
    explicit BinaryReader(const std::string& bytes) : _bytes(bytes) {}
    bool ReadBool();
    std::int64_t ReadInt();
    std::uint64_t ReadUInt();
    double ReadDouble();
    std::string ReadString();
    std::size_t BeginList();
    // Refuses bytes left over after the value.
    void End() const;

private:
    void Expect(char tag, const char* what);
    std::uint64_t Fixed(int bytes);
    std::size_t Count(const char* what);
    const std::string& _bytes;
    std::size_t _at = 0;
};

template <class T>
struct BinaryForm;  // static void Write(BinaryWriter&, const T&); static T Read(BinaryReader&);

template <class T>
concept HasBinaryForm = requires(BinaryWriter& w, BinaryReader& r, const T& value) {
    BinaryForm<T>::Write(w, value);
    { BinaryForm<T>::Read(r) } -> std::convertible_to<T>;
};

template <>
struct BinaryForm<bool> {
    static void Write(BinaryWriter& w, bool v) { w.WriteBool(v); }
    static bool Read(BinaryReader& r) { return r.ReadBool(); }
};

template <std::integral T>
    requires(!std::is_same_v<T, bool>)
struct BinaryForm<T> {
    static void Write(BinaryWriter& w, T v) {
        if constexpr (std::is_signed_v<T>) w.WriteInt(v);
        else w.WriteUInt(v);
    }
    static T Read(BinaryReader& r) {
        if constexpr (std::is_signed_v<T>) {
            const std::int64_t v = r.ReadInt();
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                throw FormatError("The stored number does not fit the asked type.");
            return static_cast<T>(v);
        } else {
            const std::uint64_t v = r.ReadUInt();
            if (v > std::numeric_limits<T>::max())
                throw FormatError("The stored number does not fit the asked type.");
            return static_cast<T>(v);
        }
    }
};

template <std::floating_point T>
struct BinaryForm<T> {
    static void Write(BinaryWriter& w, T v) { w.WriteDouble(static_cast<double>(v)); }
    static T Read(BinaryReader& r) { return static_cast<T>(r.ReadDouble()); }
};

template <>
struct BinaryForm<std::string> {
    static void Write(BinaryWriter& w, const std::string& v) { w.WriteString(v); }
    static std::string Read(BinaryReader& r) { return r.ReadString(); }
};

template <HasBinaryForm E>
struct BinaryForm<std::vector<E>> {
    static void Write(BinaryWriter& w, const std::vector<E>& v) {
        w.BeginList(v.size());
        for (const E& e : v) BinaryForm<E>::Write(w, e);
    }
    static std::vector<E> Read(BinaryReader& r) {
        std::vector<E> out(r.BeginList());
        for (E& e : out) e = BinaryForm<E>::Read(r);
        return out;
    }
};

}  // namespace Kelo::Save
