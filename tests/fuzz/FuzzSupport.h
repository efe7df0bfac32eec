#pragma once
// What the fuzz targets share: splitting one input into parts, a quiet headless runtime, a scratch
// folder, and a record type that every save form can hold.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "framework/save/BinaryForm.h"
#include "framework/save/XmlForm.h"

namespace fuzz {

// The input as text, and a text split at a separator into exactly `parts` pieces: missing ones are
// empty, and the last keeps any further separators.
std::string_view Text(const std::uint8_t* data, std::size_t size);
std::vector<std::string> Split(std::string_view text, std::size_t parts, char separator = '\0');

// One runtime for the whole run, its log silenced: the targets read the log only where they check it.
engine::HeadlessHost& Host();

// A folder of this process under the fastest temporary folder there is, emptied on every call and
// removed when the process exits.
std::filesystem::path ScratchFolder(const std::string& name);

// Aborts with a message naming the target and the check, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* target, const std::string& what);

struct Record {
    int points = 0;
    std::string player;
    std::vector<double> times;
    bool operator==(const Record&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, points, player, times)

// Whole numbers in a list that is empty by default: nothing but the type says what its elements hold.
struct Tally {
    std::vector<int> counts;
    bool operator==(const Tally&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tally, counts)

}  // namespace fuzz

template <>
struct Kelo::Save::BinaryForm<fuzz::Record> {
    static void Write(BinaryWriter& w, const fuzz::Record& r) {
        BinaryForm<int>::Write(w, r.points);
        BinaryForm<std::string>::Write(w, r.player);
        BinaryForm<std::vector<double>>::Write(w, r.times);
    }
    static fuzz::Record Read(BinaryReader& r) {
        fuzz::Record out;
        out.points = BinaryForm<int>::Read(r);
        out.player = BinaryForm<std::string>::Read(r);
        out.times = BinaryForm<std::vector<double>>::Read(r);
        return out;
    }
};

template <>
struct Kelo::Save::XmlForm<fuzz::Record> {
    static void Write(pugi::xml_node root, const fuzz::Record& r) {
        XmlFields::Set(root, "points", r.points);
        XmlFields::Set(root, "player", r.player);
        for (double t : r.times) XmlFields::Set(root.append_child("times"), "t", t);
    }
    static fuzz::Record Read(pugi::xml_node root) {
        fuzz::Record r{XmlFields::Get<int>(root, "points"), XmlFields::Get<std::string>(root, "player"), {}};
        for (pugi::xml_node t : root.children("times")) r.times.push_back(XmlFields::Get<double>(t, "t"));
        return r;
    }
};

template <>
struct Kelo::Save::BinaryForm<fuzz::Tally> {
    static void Write(BinaryWriter& w, const fuzz::Tally& t) { BinaryForm<std::vector<int>>::Write(w, t.counts); }
    static fuzz::Tally Read(BinaryReader& r) { return {BinaryForm<std::vector<int>>::Read(r)}; }
};

template <>
struct Kelo::Save::XmlForm<fuzz::Tally> {
    static void Write(pugi::xml_node root, const fuzz::Tally& t) {
        for (int n : t.counts) XmlFields::Set(root.append_child("counts"), "n", n);
    }
    static fuzz::Tally Read(pugi::xml_node root) {
        fuzz::Tally t;
        for (pugi::xml_node n : root.children("counts")) t.counts.push_back(XmlFields::Get<int>(n, "n"));
        return t;
    }
};
