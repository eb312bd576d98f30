// The home screen's own start-up work: reading the four figures' skeleton files (core_ally,
// siege_ogre, core_enemy, grenadier; their text read once, pages given plain pictures) and making
// the field's geometry.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "looks/FieldBackdrop.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/ui/Sprite.h"

namespace {

// Binary mode keeps the file's bytes as they are. A file that cannot be opened throws, so a wrong
// resources folder is not timed as empty text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("StartupBench: cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ReadFigureSkeletons(benchmark::State& state) {
    const std::string dir = std::string(KOLVAR_BENCH_RESOURCES) + "/skeletons/units/";
    std::vector<std::string> texts;
    for (const char* name : {"core_ally", "siege_ogre", "core_enemy", "grenadier"})
        texts.push_back(ReadText(dir + name + ".json"));
    // Each page gets a 64 x 64 white rectangle whatever its path, so no image file has to be
    // present and picture decoding stays out of the time.
    const Platform::SkeletonJson::PictureLoader picture = [](const std::string& path) {
        return Platform::MakeShapeSprite(path, Platform::Sprite::Shape::Rect,
                                         Platform::Color::White(), 64, 64);
    };
    // One iteration reads all four texts, so the reported time is for the four figures together,
    // not for one.
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(Platform::SkeletonJson::Read(text, "figure", picture));
}
BENCHMARK(BM_ReadFigureSkeletons)->Unit(benchmark::kMicrosecond);

void BM_FieldBackdropGeometry(benchmark::State& state) {
    for (auto _ : state) {
        // A new backdrop each time makes OnCreate start from a fresh object; its construction and
        // destruction are timed too.
        Kolvar::FieldBackdrop backdrop;
        backdrop.OnCreate();
        benchmark::DoNotOptimize(backdrop);
    }
}
BENCHMARK(BM_FieldBackdropGeometry)->Unit(benchmark::kMicrosecond);

}  // namespace
