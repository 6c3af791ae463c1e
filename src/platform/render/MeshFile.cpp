/*
 * Turns OBJ text into a Mesh and registers that route with Resources for ".obj" files. Load reads
 * the file into memory and hands it to Parse, which feeds an ObjReader line by line. The reader
 * gathers positions, uvs and normals, and each face joins them into output vertices and triangle
 * lists, which Parse finally moves into the mesh. A face can refer just to what earlier lines
 * defined, so lines must be read in file order. The first unreadable line ends the parse with
 * null.
 */
#include "platform/render/MeshFile.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"

namespace tb {
namespace {

// Runs during static initialization. The constant exists for that side effect, hence maybe_unused.
// A failed load is logged here and passed on as null.
const bool kLoaderRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader(typeid(Mesh), {".obj"},
                              [](const std::filesystem::path& file, std::string_view) -> std::unique_ptr<Object> {
                                  std::string error;
                                  std::unique_ptr<Mesh> mesh = MeshFile::Load(file, &error);
                                  if (!mesh) Debug::LogError(error);
                                  return mesh;
                              });
    return true;
}();

// State of one parse. positions, normals and uvs hold the file's data as faces index it; outV,
// outN and outUV are the mesh's vertices and grow together, so one index fits all three.
struct ObjReader {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::map<std::tuple<int, int, int>, uint32_t> corners;  // (v, vt, vn) -> vertex
    std::vector<Vector3> outV, outN;
    std::vector<Vector2> outUV;
    // One list of triangles per material group ("usemtl"), in the order each was first
    // named; the faces before any "usemtl" come first.
    std::vector<std::vector<uint32_t>> groups{1};
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, size_t, std::less<>> groupOf;
    size_t group = 0;
    bool anyNormals = false;
    std::string error;

    // Cuts the first blank-separated word off the front of `line` and leaves the rest there; an
    // empty result means nothing was left. '\r' counts as a blank, so files with CRLF line ends
    // read the same.
    static std::string_view NextToken(std::string_view& line) {
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos) return line = {}, std::string_view{};
        size_t end = line.find_first_of(" \t\r", start);
        std::string_view token =
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
        return token;
    }
    // The whole token has to be a number: "1.5x" and an empty token both fail.
    static bool Float(std::string_view token, float& out) {
        auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
        return ec == std::errc() && p == token.data() + token.size();
    }
    // Numbers past `count` are ignored, such as a fourth one after "v x y z"; too few make the
    // line fail.
    bool Floats(std::string_view rest, float* out, int count) {
        for (int i = 0; i < count; ++i)
            if (!Float(NextToken(rest), out[i])) return false;
        return true;
    }
    // OBJ indices count from 1; negative ones count back from the latest.
    static bool Index(std::string_view token, size_t size, int& out) {
        // -1 stands for "not given" and counts as success; Corner refuses a missing position
        // itself.
        if (token.empty()) return out = -1, true;
        int i = 0;
        auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), i);
        if (ec != std::errc() || p != token.data() + token.size() || i == 0) return false;
        // With 8 entries "1" gives 0 and "-1" gives 7, while "9" gives 8 and "-9" gives -1, both
        // refused.
        out = i > 0 ? i - 1 : int(size) + i;
        return out >= 0 && size_t(out) < size;
    }
    // Splits at the slashes, so "3//2" becomes "3", "" and "2", and a plain "3" leaves the last
    // two empty.
    bool Corner(std::string_view token, uint32_t& vertex) {
        std::string_view parts[3];
        for (int k = 0; k < 3; ++k) {
            size_t slash = token.find('/');
            parts[k] = token.substr(0, slash);
            token = slash == std::string_view::npos ? std::string_view{} : token.substr(slash + 1);
        }
        int v, t, n;
        if (parts[0].empty() || !Index(parts[0], positions.size(), v) || !Index(parts[1], uvs.size(), t) ||
            !Index(parts[2], normals.size(), n))
            return false;
        // The current size of outV is the number a new vertex will get. Corners with the same
        // triple share a vertex: a cube of 8 positions with one normal per face ends up with 24
        // vertices.
        auto [it, fresh] = corners.try_emplace({v, t, n}, uint32_t(outV.size()));
        if (fresh) {
            outV.push_back(positions[size_t(v)]);
            outUV.push_back(t >= 0 ? uvs[size_t(t)] : Vector2::zero());
            // The zero is a placeholder that keeps outN as long as outV; without any normals in
            // the faces, Parse drops outN and computes them.
            outN.push_back(n >= 0 ? normals[size_t(n)] : Vector3::zero());
            anyNormals |= n >= 0;
        }
        vertex = it->second;
        return true;
    }
    bool Line(std::string_view line) {
        std::string_view kind = NextToken(line);
        float f[3];
        if (kind == "v") {
            if (!Floats(line, f, 3)) return false;
            positions.push_back({-f[0], f[1], f[2]});
        } else if (kind == "vn") {
            if (!Floats(line, f, 3)) return false;
            // Normals need the same mirroring as positions, or they would no longer fit the
            // surface.
            normals.push_back(Vector3(-f[0], f[1], f[2]).normalized());
        } else if (kind == "vt") {
            if (!Floats(line, f, 2)) return false;
            uvs.push_back({f[0], f[1]});
        } else if (kind == "f") {
            std::vector<uint32_t> polygon;
            for (std::string_view token = NextToken(line); !token.empty(); token = NextToken(line)) {
                uint32_t vertex;
                if (!Corner(token, vertex)) return false;
                polygon.push_back(vertex);
            }
            if (polygon.size() < 3) return false;
            // The mirrored face looks as it did, still counter-clockwise from the front;
            // reversing the order makes that front clockwise, the engine's front.
            std::vector<uint32_t>& triangles = groups[group];
            // A fan around the first corner: a quad 0 1 2 3 gives (0, 2, 1) and (0, 3, 2).
            for (size_t i = 1; i + 1 < polygon.size(); ++i)
                triangles.insert(triangles.end(), {polygon[0], polygon[i + 1], polygon[i]});
        } else if (kind == "usemtl") {
            const std::string_view name = NextToken(line);
            auto it = groupOf.find(name);
            if (it == groupOf.end()) {
                // groups.size() is read before the new list is added, so it is that list's index:
                // 1 for the first name. A name that comes back later continues its old list.
                it = groupOf.emplace(std::string(name), groups.size()).first;
                groups.emplace_back();
            }
            group = it->second;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<Mesh> MeshFile::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open mesh file " + file.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

std::unique_ptr<Mesh> MeshFile::Parse(std::string_view text, std::string_view sourceName, std::string* error) {
    ObjReader reader;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        // Line works on its own copy of the view, so `line` is still whole for the message.
        if (!reader.Line(line)) {
            if (error)
                *error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": cannot read \"" +
                         std::string(line.substr(0, 60)) + "\"";
            return nullptr;
        }
    }
    // A group without faces (the one before the first "usemtl", mostly) is no submesh.
    std::erase_if(reader.groups, [](const std::vector<uint32_t>& g) { return g.empty(); });
    if (reader.groups.empty()) {
        if (error) *error = std::string(sourceName) + ": no faces";
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->setName(std::filesystem::path(sourceName).stem().string());
    // Vertices go in before the submeshes because triangle indices are checked against the vertex
    // count; RecalculateNormals comes last because it works from both.
    mesh->SetVertices(std::move(reader.outV));
    mesh->SetUVs(std::move(reader.outUV));
    mesh->SetSubMeshes(std::move(reader.groups));
    if (reader.anyNormals)
        mesh->SetNormals(std::move(reader.outN));
    else
        mesh->RecalculateNormals();
    return mesh;
}

}  // namespace tb
