// The software renderer: where quads, pictures, shapes, texts and meshes land on the picture,
// and how missing pictures and fonts show.

#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"
#include "support/CaseFolder.h"

using namespace Platform;
using namespace KolvarTest;
namespace fs = std::filesystem;

namespace {

const Color kRed = Color::Hex(0xFF0000);
const Color kBlue = Color::Hex(0x0000FF);

// A resources folder of the test's own (pictures written by the test), with the shipped fonts.
class Renderer : public ::testing::Test {
  protected:
    explicit Renderer(bool withFonts = true) {
        const fs::path shipped = Resources::Root();
        dir = KolvarTest::CaseFolder("kolvar-sdl-");
        fs::remove_all(dir);
        fs::create_directories(dir / "sprites");
        if (withFonts) fs::create_directory_symlink(fs::absolute(shipped / "fonts"), dir / "fonts");
        Resources::SetRoot(dir.string());
        canvas = std::make_unique<SoftwareCanvas>(1920, 1080);
    }
    ~Renderer() override {
        canvas.reset();
        Resources::SetRoot("");
        fs::remove_all(dir);
    }

    // A 16 x 9 picture: red on its left half, blue on its right half.
    SpriteRef HalvesPicture() {
        SoftwareCanvas small(16, 9);
        small.Draw(ListOf({Quad(0, 0, 960, 1080, kRed), Quad(960, 0, 960, 1080, kBlue)}));
        small.SavePng((dir / "sprites/halves.png").string());
        return Resources::LoadSprite("sprites/halves");
    }

    // Every pixel of a reference rectangle that differs from the background.
    struct Lit {
        int count = 0, minX = 1 << 30, maxX = -1;
    };
    Lit LitPixels(int x0, int y0, int x1, int y1) const {
        Lit lit;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Near(At(*canvas, x, y), kBackground, 30)) {
                    ++lit.count;
                    lit.minX = std::min(lit.minX, x);
                    lit.maxX = std::max(lit.maxX, x);
                }
        return lit;
    }

    fs::path dir;
    LogCapture log;
    std::unique_ptr<SoftwareCanvas> canvas;
};

TEST_F(Renderer, AQuadLandsOnItsReferenceRectangleWithYUp) {
    canvas->Draw(ListOf({Quad(100, 200, 300, 100, kRed)}));
    EXPECT_TRUE(Near(At(*canvas, 101, 201), Rgb(0xFF0000)));
    EXPECT_TRUE(Near(At(*canvas, 398, 298), Rgb(0xFF0000)));
    EXPECT_TRUE(Near(At(*canvas, 250, 190), kBackground)) << "below";
    EXPECT_TRUE(Near(At(*canvas, 250, 310), kBackground)) << "above";
    EXPECT_TRUE(Near(At(*canvas, 90, 250), kBackground)) << "left";
    EXPECT_TRUE(Near(At(*canvas, 410, 250), kBackground)) << "right";
    // Row 0 of the picture is the top of the screen.
    EXPECT_TRUE(Near(canvas->PixelAt(250, 1080 - 250), Rgb(0xFF0000)));
}

TEST_F(Renderer, OpacityBlendsOverWhatIsBeneath) {
    canvas->Draw(
        ListOf({Quad(0, 0, 100, 100, {1, 0, 0, 0.5f}), Quad(200, 0, 100, 100, {1, 0, 0, 0})}));
    EXPECT_TRUE(Near(At(*canvas, 50, 50), {141, 18, 24, 255}, 3));
    EXPECT_TRUE(Near(At(*canvas, 250, 50), kBackground));
}

// The reference screen keeps its shape in any picture; the rest are black bars that nothing
// spills onto.
// The screen takes the target's shape: the design screen fitted whole and grown along the
// longer side, so the background reaches every edge and a quad at the screen's corners lands
// in the target's corners.
TEST_F(Renderer, TheScreenFillsTargetsOfEveryShapeWithoutBars) {
    struct Case {
        int width, height;
        float screenWidth, screenHeight;  // in reference pixels
    };
    const Case cases[] = {{1000, 1000, 1920, 1920},
                          {2000, 500, 4320, 1080},
                          {960, 540, 1920, 1080},
                          {2400, 1080, 2400, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Letterbox fit = Letterbox::Fit(float(c.width), float(c.height));
        EXPECT_FLOAT_EQ(fit.width, c.screenWidth);
        EXPECT_FLOAT_EQ(fit.height, c.screenHeight);
        SoftwareCanvas box(c.width, c.height);
        const float w = c.screenWidth, h = c.screenHeight;
        // Beyond the screen on three sides: clipped at its edges.
        box.Draw(ListOf({Quad(-500, h * 0.5f, w + 1000, h, kRed), Quad(0, 0, 100, 100, kBlue),
                         Quad(w - 100, 0, 100, 100, kBlue)}));
        EXPECT_TRUE(Near(box.PixelAt(c.width / 2, c.height - 2), kBackground));
        EXPECT_TRUE(Near(box.PixelAt(1, c.height - 2), Rgb(0x0000FF))) << "bottom-left corner";
        EXPECT_TRUE(Near(box.PixelAt(c.width - 2, c.height - 2), Rgb(0x0000FF)))
            << "bottom-right corner";
        EXPECT_TRUE(Near(box.PixelAt(1, 1), Rgb(0xFF0000))) << "top-left corner";
    }
}

// A negative width mirrors the picture; the fill shows the picture's left part from the
// quad's own start (the right end for a mirrored quad).
TEST_F(Renderer, MirroringAndFillAmount) {
    const SpriteRef halves = HalvesPicture();
    ASSERT_FALSE(halves->missing);
    struct Case {
        const char* name;
        bool picture;
        float x, w, fill;
        std::vector<std::pair<int, Pixel>> samples;  // x at height 300 and the colour there
    };
    const Pixel red = Rgb(0xFF0000), blue = Rgb(0x0000FF), plain = Rgb(0x00FF00);
    const Case cases[] = {
        {"picture", true, 200, 800, 1, {{300, red}, {900, blue}, {1010, kBackground}}},
        {"mirrored", true, 1000, -800, 1, {{190, kBackground}, {300, blue}, {900, red}}},
        {"half filled", true, 200, 800, 0.5f, {{300, red}, {590, red}, {610, kBackground}}},
        {"mirrored half filled",
         true,
         1000,
         -800,
         0.5f,
         {{590, kBackground}, {610, red}, {990, red}}},
        {"plain quarter", false, 200, 800, 0.25f, {{210, plain}, {390, plain}, {410, kBackground}}},
        {"empty", false, 200, 800, 0, {{300, kBackground}}},
        {"overfilled", false, 200, 800, 3, {{990, plain}, {1010, kBackground}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawItem q = Quad(c.x, 100, c.w, 400, c.picture ? Color::White() : Color::Hex(0x00FF00),
                          c.picture ? halves.get() : nullptr);
        q.fillAmount = c.fill;
        canvas->Draw(ListOf({q}));
        for (const auto& [x, want] : c.samples)
            EXPECT_TRUE(Near(At(*canvas, x, 300), want, 8)) << "at x " << x;
    }
}

TEST_F(Renderer, TheGreyMaterialTurnsPicturesAndColoursGrey) {
    const SpriteRef halves = HalvesPicture();
    Material grey{"Materials/GreyEffect", "grey", {{"flyColor", 1}}};
    Material plain{"Materials/Default", "default", {}};
    DrawItem greyPicture = Quad(0, 0, 800, 400, Color::White(), halves.get());
    greyPicture.material = &grey;
    DrawItem greyColour = Quad(1000, 0, 400, 400, kRed);
    greyColour.material = &grey;
    DrawItem asIs = Quad(0, 600, 800, 400, Color::White(), halves.get());
    asIs.material = &plain;
    canvas->Draw(ListOf({greyPicture, greyColour, asIs}));
    EXPECT_TRUE(Near(At(*canvas, 200, 200), Rgb(0x4C4C4C), 3)) << "red as grey";
    EXPECT_TRUE(Near(At(*canvas, 600, 200), Rgb(0x1D1D1D), 3)) << "blue as grey";
    EXPECT_TRUE(Near(At(*canvas, 1200, 200), Rgb(0x4C4C4C), 3)) << "a plain colour as grey";
    EXPECT_TRUE(Near(At(*canvas, 200, 800), Rgb(0xFF0000), 8)) << "the default material";
}

TEST_F(Renderer, ShapesMadeInCodeAreTintedAndShaped) {
    struct Case {
        Sprite::Shape shape;
        std::vector<std::pair<Vec2, bool>> samples;  // points of a 400 x 400 box, inside?
    };
    const Case cases[] = {
        {Sprite::Shape::Rect, {{{5, 5}, true}, {{395, 395}, true}}},
        {Sprite::Shape::Ellipse,
         {{{200, 200}, true}, {{20, 20}, false}, {{380, 380}, false}, {{200, 390}, true}}},
        {Sprite::Shape::RoundRect,
         {{{200, 200}, true}, {{3, 3}, false}, {{3, 200}, true}, {{200, 397}, true}}},
        // The apex at the top centre, the base along the bottom (y up).
        {Sprite::Shape::Triangle,
         {{{200, 20}, true},
          {{40, 20}, true},
          {{30, 350}, false},
          {{370, 350}, false},
          {{200, 360}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        // The shape's own colour times the item's: green (0x00FF00) times half red+green.
        const SpriteRef s = MakeShapeSprite("shape", c.shape, Color::Hex(0x00FF00), 64, 64);
        canvas->Draw(ListOf({Quad(100, 100, 400, 400, {1, 0.5f, 1, 1}, s.get())}));
        for (const auto& [p, inside] : c.samples)
            EXPECT_TRUE(Near(At(*canvas, 100 + int(p.x), 100 + int(p.y)),
                             inside ? Rgb(0x008000) : kBackground, 24))
                << "at " << p.x << ", " << p.y;
    }
}

TEST_F(Renderer, ATextDrawsInsideItsBoxByItsAlignment) {
    const std::string text = "Xin chào, Tiếng Việt";
    struct Case {
        int align;
        int leftmostFrom, leftmostTo;    // where the leftmost lit pixel may lie (-1: anywhere)
        int rightmostFrom, rightmostTo;  // and the rightmost
    };
    for (const Case& c :
         {Case{-1, 200, 215, -1, -1}, Case{1, -1, -1, 1685, 1700}, Case{0, 300, 900, 1000, 1600}}) {
        SCOPED_TRACE(c.align);
        DrawItem t = Quad(200, 500, 1500, 100, Color::White());
        t.kind = DrawItem::Kind::Text;
        t.text = &text;
        t.fontSize = 48;
        t.align = c.align;
        canvas->Draw(ListOf({t}));
        const Lit lit = LitPixels(150, 450, 1750, 650);
        EXPECT_GT(lit.count, 2000);
        if (c.leftmostFrom >= 0) {
            EXPECT_TRUE(lit.minX >= c.leftmostFrom && lit.minX <= c.leftmostTo) << lit.minX;
        }
        if (c.rightmostFrom >= 0) {
            EXPECT_TRUE(lit.maxX >= c.rightmostFrom && lit.maxX <= c.rightmostTo) << lit.maxX;
        }
        if (c.align == 0) {
            EXPECT_NEAR((lit.minX + lit.maxX) / 2.0, 950, 4);
        }
        EXPECT_EQ(LitPixels(150, 300, 1750, 450).count + LitPixels(150, 650, 1750, 800).count, 0)
            << "centred in the box's height";
    }
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Renderer, ATextMadeAgainInAnotherColourIsTheSameAsDrawnByTheFontInIt) {
    // A shadow and its title: the second colour of a text is the first one's coverage
    // recoloured. Each canvas makes one of the two colours first, so between them every colour
    // was once drawn by the font and once recoloured; the pictures must not differ.
    const std::string text = "KOLVAR, Tiếng Việt";
    auto label = [&](float y, Color c) {
        DrawItem t = Quad(100, y, 1700, 200, c);
        t.kind = DrawItem::Kind::Text;
        t.text = &text;
        t.fontSize = 120;
        return t;
    };
    const DrawItem shadow = label(200, Color::Hex(0xE0E8F0, 0.45f));
    const DrawItem yellow = label(600, Color::Hex(0xFFE07A));
    canvas->Draw(ListOf({shadow, yellow}));
    SoftwareCanvas other(1920, 1080);
    other.Draw(ListOf({yellow, shadow}));
    int differ = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x)
            differ += Near(At(*canvas, x, y), At(other, x, y), 0) ? 0 : 1;
    EXPECT_EQ(differ, 0);
    EXPECT_GT(LitPixels(100, 200, 1800, 400).count, 10000) << "the shadow is drawn";
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Renderer, ATextBlendsAsSdlDoesFadedOrNotAndStaysOnThePicture) {
    // White at 45 % (115 of 255): a fully covered pixel is 115 + 140 * under / 255 per channel,
    // SDL's rule for a faded picture. The text starts off the picture's left edge and runs past
    // its bottom: only what lies on the picture is drawn.
    const std::string text = "IIIIIIII";
    DrawItem t = Quad(-150, -60, 1000, 200, Color::Hex(0xFFFFFF, 0.45f));
    t.kind = DrawItem::Kind::Text;
    t.text = &text;
    t.fontSize = 200;
    canvas->Draw(ListOf({t}));
    const Pixel covered{static_cast<uint8_t>(115 + 140 * 0x1B / 255),
                        static_cast<uint8_t>(115 + 140 * 0x24 / 255),
                        static_cast<uint8_t>(115 + 140 * 0x30 / 255), 0};
    int full = 0, other = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 900; ++x) {
            const Pixel p = At(*canvas, x, y);
            if (Near(p, covered, 0))
                ++full;
            else if (!Near(p, kBackground, 0) && p.r > covered.r)
                ++other;
        }
    EXPECT_GT(full, 2000) << "the letters' stems";
    EXPECT_EQ(other, 0) << "nothing brighter than a full letter";

    // At full opacity a fully covered pixel is the text's colour, and the clear ones around the
    // letters leave what lies beneath.
    t.color = Color::Hex(0xFFE07A);
    canvas->Draw(ListOf({t}));
    int exact = 0, touched = 0;
    for (int x = 0; x < 900; ++x) {
        const Pixel p = At(*canvas, x, 30);
        exact += Near(p, Rgb(0xFFE07A), 0) ? 1 : 0;
        touched += Near(p, kBackground, 0) || Near(p, Rgb(0xFFE07A), 0) ? 0 : 1;
    }
    EXPECT_GT(exact, 100);
    EXPECT_LT(touched, 40) << "only the letters' edges are blends";
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Renderer, ATriangleMeshLandsOnItsVertices) {
    DrawList list;
    list.vertices = {{100, 100, 0, 0, kRed},   {900, 100, 0, 0, kRed},   {500, 900, 0, 0, kRed},
                     {1000, 100, 0, 0, kBlue}, {1800, 100, 0, 0, kBlue}, {1400, 900, 0, 0, kBlue}};
    list.indices = {0, 1, 2};
    DrawItem indexed;
    indexed.kind = DrawItem::Kind::Mesh;
    indexed.vertexCount = 3;
    indexed.indexCount = 3;
    DrawItem plain = indexed;  // no indices: the vertices are the triangles
    plain.firstVertex = 3;
    plain.indexCount = 0;
    list.items = {indexed, plain};
    canvas->Draw(list);
    EXPECT_TRUE(Near(At(*canvas, 500, 300), Rgb(0xFF0000), 3));
    EXPECT_TRUE(Near(At(*canvas, 150, 800), kBackground));
    EXPECT_TRUE(Near(At(*canvas, 1400, 300), Rgb(0x0000FF), 3));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Meshes on a canvas are drawn by our own triangle code: two see-through triangles sharing an
// edge blend its pixels once (no darker seam, no gap), corners' colours are interpolated, and
// a mesh keeps to the reference screen when the canvas has bars.
TEST_F(Renderer, SeeThroughTrianglesSharingAnEdgeBlendEachPixelOnce) {
    const Color halfRed = Color::Hex(0xFF0000, 0.5f);
    DrawList list;
    list.vertices = {{300, 300, 0, 0, halfRed},
                     {1300, 300, 0, 0, halfRed},
                     {1300, 800, 0, 0, halfRed},
                     {300, 800, 0, 0, halfRed},
                     // a triangle red at one corner and blue at the other two
                     {1500, 100, 0, 0, kRed},
                     {1900, 100, 0, 0, kBlue},
                     {1900, 500, 0, 0, kBlue}};
    list.indices = {0, 1, 2, 0, 2, 3, 0, 1, 2};
    DrawItem quad;
    quad.kind = DrawItem::Kind::Mesh;
    quad.vertexCount = 4;
    quad.indexCount = 6;
    DrawItem shaded = quad;
    shaded.firstVertex = 4;
    shaded.vertexCount = 3;
    shaded.firstIndex = 6;
    shaded.indexCount = 3;
    list.items = {quad, shaded};
    canvas->Draw(list);
    const Pixel inside = At(*canvas, 500, 700);
    EXPECT_TRUE(Near(inside, Rgb(0x8D1218), 3)) << "half red over the background";
    // Across the shared diagonal, from corner to corner: the same colour as inside.
    for (int i = 1; i < 10; ++i) {
        const int x = 300 + i * 100, y = 300 + i * 50;
        for (int dx = -4; dx <= 4; ++dx)
            EXPECT_TRUE(Near(At(*canvas, x + dx, y), inside, 1)) << x + dx << ", " << y;
    }
    const Pixel nearRed = At(*canvas, 1520, 110), nearBlue = At(*canvas, 1890, 480);
    EXPECT_GT(nearRed.r, 200);
    EXPECT_LT(nearRed.b, 60);
    EXPECT_GT(nearBlue.b, 200);
    EXPECT_LT(nearBlue.r, 60);

    // A square canvas: its screen is 1920 x 1920 and a mesh crossing its edges reaches them.
    SoftwareCanvas tall(1000, 1000);
    DrawList wide;
    wide.vertices = {{-500, -500, 0, 0, kRed}, {2500, -500, 0, 0, kRed}, {960, 4000, 0, 0, kRed}};
    DrawItem all;
    all.kind = DrawItem::Kind::Mesh;
    all.vertexCount = 3;
    wide.items = {all};
    tall.Draw(wide);
    for (const auto& [x, y] : {std::pair{500, 500}, {500, 2}, {500, 997}})
        EXPECT_TRUE(Near(tall.PixelAt(x, y), Rgb(0xFF0000), 3)) << x << ", " << y;
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Renderer, AMeshPointingOutsideTheListIsSkippedAndReportedOnce) {
    DrawList list;
    list.vertices = {{100, 100, 0, 0, kRed}, {900, 100, 0, 0, kRed}, {500, 900, 0, 0, kRed}};
    list.indices = {0, 1, 7};
    DrawItem bad;
    bad.kind = DrawItem::Kind::Mesh;
    bad.vertexCount = 3;
    bad.indexCount = 3;
    DrawItem tooMany = bad;
    tooMany.vertexCount = 30;
    tooMany.indexCount = 0;
    list.items = {bad, tooMany, Quad(1000, 0, 100, 100, kBlue)};
    canvas->Draw(list);
    canvas->Draw(list);
    EXPECT_TRUE(Near(At(*canvas, 500, 300), kBackground));
    EXPECT_TRUE(Near(At(*canvas, 1050, 50), Rgb(0x0000FF))) << "the rest still draws";
    EXPECT_EQ(log.Count(LogType::Error, "mesh"), 1);
}

// A picture that is missing or cannot be read is reported once with its path and shows as a
// magenta checker, so it is seen without stopping the game.
TEST_F(Renderer, MissingAndBrokenPicturesShowAsACheckerAndAreReportedOnce) {
    {
        std::ofstream broken(dir / "sprites/broken.png", std::ios::binary);
        const unsigned char header[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0,    8,    0, 0, 0, 8};
        broken.write(reinterpret_cast<const char*>(header), sizeof header);
        broken << "not the rest of a picture";
    }
    const SpriteRef brokenPicture = Resources::LoadSprite("sprites/broken");
    const SpriteRef missingPicture = Resources::LoadSprite("sprites/never-made");
    ASSERT_FALSE(brokenPicture->missing) << "its header reads as a picture";
    const DrawList list = ListOf({Quad(0, 0, 640, 640, Color::White(), brokenPicture.get()),
                                  Quad(1000, 0, 640, 640, {0, 0, 1, 1}, missingPicture.get())});
    canvas->Draw(list);
    canvas->Draw(list);
    for (int left : {0, 1000}) {
        int magenta = 0, other = 0;
        for (int y = 5; y < 640; y += 10)
            for (int x = left + 5; x < left + 640; x += 10) {
                const Pixel p = At(*canvas, x, y);
                if (Near(p, Rgb(0xFF00FF)))
                    ++magenta;
                else if (!Near(p, Rgb(0x000000)))
                    ++other;
            }
        EXPECT_GT(magenta, 1000) << "at " << left;
        EXPECT_EQ(other, 0) << "at " << left;
    }
    EXPECT_EQ(log.Count(LogType::Error, "sprites/broken"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "sprites/never-made"), 1);
}

class RendererWithoutFont : public Renderer {
  protected:
    RendererWithoutFont() : Renderer(false) {}
};

TEST_F(RendererWithoutFont, TextsShowAsPlaceholdersAndTheFontIsReportedOnce) {
    const std::string text = "Victory";
    DrawItem t = Quad(100, 100, 400, 100, Color::White());
    t.kind = DrawItem::Kind::Text;
    t.text = &text;
    canvas->Draw(ListOf({t, t}));
    canvas->Draw(ListOf({t}));
    EXPECT_TRUE(Near(At(*canvas, 104, 196), Rgb(0xFF00FF)));
    EXPECT_EQ(log.Count(LogType::Error, "font"), 1);
}

// The still start of a list is kept as a picture on a software canvas from its second frame on:
// shown again while its key stays (even if its items were to change, which the key's maker promises
// they do not), drawn afresh when the key, the background or the canvas changes, and never instead
// of the items after it.
TEST_F(Renderer, AStillStartIsShownAgainWhileItsKeyStaysAndDrawnAfreshWhenItChanges) {
    const Color kGreen = Color::Hex(0x00FF00);
    auto frame = [&](Color still, uint64_t key, float moverX) {
        DrawList list = ListOf({Quad(0, 0, 960, 1080, still), Quad(moverX, 500, 100, 100, kGreen)});
        list.still = {1, key};
        return list;
    };
    struct Step {
        const char* what;
        Color still;
        uint64_t key;
        Pixel expected;
    };
    const Step steps[] = {
        {"first frame: drawn", kRed, 7, Rgb(0xFF0000)},
        {"second frame: drawn and kept", kRed, 7, Rgb(0xFF0000)},
        {"same key: the kept picture", kBlue, 7, Rgb(0xFF0000)},
        {"new key: drawn afresh", kBlue, 8, Rgb(0x0000FF)},
        {"no key: drawn as any item", kRed, 0, Rgb(0xFF0000)},
        {"a key again: drawn afresh", kBlue, 8, Rgb(0x0000FF)},
        {"and kept", kBlue, 8, Rgb(0x0000FF)},
    };
    float moverX = 100;
    for (const Step& step : steps) {
        canvas->Draw(frame(step.still, step.key, moverX));
        EXPECT_TRUE(Near(At(*canvas, 50, 50), step.expected)) << step.what;
        EXPECT_TRUE(Near(At(*canvas, moverX + 50, 550), Rgb(0x00FF00))) << step.what;
        if (moverX > 100) {
            EXPECT_TRUE(Near(At(*canvas, moverX - 100, 550), step.expected))
                << step.what << ": the last frame's mover is gone";
        }
        moverX += 150;
    }
    // A new background is under the kept picture too: drawn afresh.
    DrawList half = frame(kRed, 8, 1300);
    half.items[0].color = Color::Hex(0xFF0000, 0.5f);
    canvas->Draw(half);  // key 8 is kept with a blue start: still blue
    EXPECT_TRUE(Near(At(*canvas, 50, 50), Rgb(0x0000FF)));
    canvas->renderer().SetBackground(Color::Hex(0x000000));
    canvas->Draw(half);
    EXPECT_TRUE(Near(At(*canvas, 50, 50), Rgb(0x800000), 2)) << "half red over black";
    // A start longer than the list is no start.
    DrawList broken = frame(kBlue, 9, 100);
    broken.still.itemCount = 5;
    canvas->Draw(broken);
    EXPECT_TRUE(Near(At(*canvas, 50, 50), Rgb(0x0000FF)));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// A see-through plain rectangle covers the pixels SDL's fill would (its corner and size cut to
// whole pixels, at least one) and blends as it does: premultiplied, each term cut.
TEST_F(Renderer, ASeeThroughRectangleCoversWholePixelsAndBlendsAsSdlDoes) {
    const float top = 1080 - 300.4f;  // reference y is up: the quad's rows 300 to 339
    canvas->Draw(ListOf({Quad(100.7f, top - 40.9f, 50.6f, 40.9f, Color::Hex(0xFF0000, 0.5f)),
                         Quad(400, 400, 0.4f, 0.3f, Color::Hex(0x00FF00, 0.5f))}));
    const Pixel half = Rgb(0x8D1117);  // 255 * 128 / 255 + 0x1B * 127 / 255, ...
    for (const auto& [x, y] : {std::pair{100, 300}, {149, 300}, {100, 339}, {149, 339}})
        EXPECT_TRUE(Near(canvas->PixelAt(x, y), half, 0)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{99, 310}, {150, 310}, {120, 299}, {120, 340}})
        EXPECT_TRUE(Near(canvas->PixelAt(x, y), kBackground, 0)) << x << ", " << y;
    EXPECT_FALSE(Near(canvas->PixelAt(400, 1080 - 401), kBackground, 0)) << "a thin one: a pixel";
    EXPECT_TRUE(Near(canvas->PixelAt(401, 1080 - 401), kBackground, 0));
}

}  // namespace
