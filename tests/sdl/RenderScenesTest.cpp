// The render scenes that the browser's renderer is compared with the software renderer on:
// each must show what it is about, log no error, and draw the same pixels every time it is
// built, on any engine (the two renderers draw them in separate programs).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "SdlTestSupport.h"
#include "app/RenderScenes.h"
#include "platform/engine/Engine.h"

using namespace KolvarTest;
using Kolvar::RenderScenes;

namespace {

struct Drawn {
    std::vector<Pixel> pixels;
    size_t items = 0;
};

// Every scene drawn by the software renderer, built on an engine of its own.
std::vector<Drawn> DrawAll() {
    auto engine = std::make_unique<Platform::Engine>();
    RenderScenes scenes(*engine);
    std::vector<Drawn> out;
    for (size_t i = 0; i < RenderScenes::Names().size(); ++i) {
        const RenderScenes::Size size = RenderScenes::SizeOf(i);
        Platform::SoftwareCanvas canvas(size.width, size.height);
        const Platform::DrawList& list = scenes.Build(i);
        canvas.Draw(list);
        Drawn& d = out.emplace_back();
        d.items = list.items.size();
        for (int y = 0; y < canvas.height(); y += 2)
            for (int x = 0; x < canvas.width(); x += 2)
                d.pixels.push_back(canvas.PixelAt(x, y));
    }
    return out;
}

bool Same(const Pixel& a, const Pixel& b) {
    return std::tie(a.r, a.g, a.b) == std::tie(b.r, b.g, b.b);
}

TEST(RenderScenes, EachShowsItsContentLogsNoErrorAndDrawsTheSameOnAnyEngine) {
    LogCapture log;
    const std::vector<Drawn> first = DrawAll();
    for (const LogCapture::Entry& e : log.entries)
        EXPECT_NE(e.type, Platform::LogType::Error) << e.message << ": " << e.detail;
    const std::vector<Drawn> again = DrawAll();
    const std::vector<std::string>& names = RenderScenes::Names();
    ASSERT_EQ(first.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Much of the screen is covered, in many colours (pictures, shading, smoothed edges).
        std::set<unsigned> colours;
        size_t covered = 0;
        for (const Pixel& p : first[i].pixels) {
            colours.insert(unsigned(p.r) << 16 | unsigned(p.g) << 8 | p.b);
            covered += !Same(p, kBackground);
        }
        EXPECT_GT(colours.size(), 60u);
        EXPECT_GT(covered, first[i].pixels.size() / 8);
        // The battle, built afresh with its seed, is at the same moment with the same units.
        EXPECT_EQ(first[i].items, again[i].items);
        size_t differ = 0;
        for (size_t k = 0; k < first[i].pixels.size(); ++k)
            differ += !Same(first[i].pixels[k], again[i].pixels[k]);
        EXPECT_EQ(differ, 0u);
    }
    EXPECT_GT(first.back().items, 100u) << "the battle frame has units, bars and the buttons";
    // The phone's battle shows what the design screen's shows, and more of the field.
    EXPECT_GE(first.back().items, first[first.size() - 2].items);
}

}  // namespace
