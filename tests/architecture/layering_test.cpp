// SPDX-License-Identifier: GPL-3.0-or-later
// The source folders are layers: a file may include files of its own layer or of lower ones,
// and no two files include each other, however indirectly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The ribbon widget kit sits beside the lowest floor: it includes nothing of the collage (see
// RibbonKitIncludesOnlyItself). Command handlers sit between the widgets and the frame.
const std::map<std::string, int> kLayer = {{"ribbon", 0},   {"model", 0},   {"layout", 1},  {"io", 1},
                                           {"analysis", 1}, {"render", 2},  {"session", 3}, {"editing", 4},
                                           {"text", 4},     {"library", 4}, {"output", 4},  {"wallpaper", 4},
                                           {"commands", 5}, {"shell", 6},   {"cli", 6},     {"app", 7}};

// Every source file under src/ (as "folder/name") with the project files it includes.
std::map<std::string, std::vector<std::string>> includeGraph() {
    std::map<std::string, std::vector<std::string>> graph;
    const fs::path src = fs::path(TESSALY_SOURCE_DIR) / "src";
    const std::regex include(R"re(^\s*#\s*include\s+"([a-z_]+/[A-Za-z0-9_]+\.h)")re");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string name = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        auto& edges = graph[name];
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) edges.push_back(m[1]);
    }
    return graph;
}

std::string folderOf(const std::string& file) {
    return file.substr(0, file.find('/'));
}

} // namespace

TEST(Layering, NoFolderIncludesOneAbove) {
    const auto graph = includeGraph();
    ASSERT_GT(graph.size(), 50u) << "the source tree was not found";
    for (const auto& [file, includes] : graph) {
        const auto own = kLayer.find(folderOf(file));
        ASSERT_NE(own, kLayer.end()) << file << " lies in a folder of no layer";
        for (const std::string& inc : includes) {
            const auto other = kLayer.find(folderOf(inc));
            if (other == kLayer.end()) continue; // a header of a library, not ours
            EXPECT_LE(other->second, own->second) << file << " includes " << inc;
        }
    }
}

TEST(Layering, NoIncludeCycleBetweenFiles) {
    const auto graph = includeGraph();
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        const auto it = graph.find(f);
        if (it != graph.end())
            for (const std::string& inc : it->second) {
                if (state[inc] == 1) {
                    std::string cycle;
                    for (const std::string& p : path)
                        cycle += p + " -> ";
                    ADD_FAILURE() << "include cycle: " << cycle << inc;
                } else if (state[inc] == 0) {
                    visit(inc);
                }
            }
        path.pop_back();
        state[f] = 2;
    };
    for (const auto& entry : graph)
        if (state[entry.first] == 0) visit(entry.first);
}

TEST(Layering, RibbonKitIncludesOnlyItself) {
    const auto graph = includeGraph();
    int kitFiles = 0;
    for (const auto& [file, includes] : graph) {
        if (folderOf(file) != "ribbon") continue;
        ++kitFiles;
        for (const std::string& inc : includes)
            EXPECT_EQ(folderOf(inc), "ribbon") << file << " includes " << inc;
    }
    EXPECT_GT(kitFiles, 10) << "the ribbon kit was not found";
}
