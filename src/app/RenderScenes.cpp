#include "app/RenderScenes.h"

// Sections: the set, hand-made scenes, figures, the battle.

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/Application.h"
#include "app/BattleScreen.h"
#include "battle/LogicGame.h"
#include "editor/ManagerScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/skeleton/InterfaceSkeleton.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/ui/Canvas.h"
#include "services/lifecycle/ManagerGame.h"
#include "services/storage/SaveData.h"

namespace Kolvar {
namespace {

using Platform::Color;
using Platform::DrawItem;
using Platform::Sprite;

constexpr const char* kFiguresScene = "RenderScenesFigures";
constexpr uint64_t kBattleSeed = 11;

const Color kPanel = Color::Hex(0x3A6EA5);

// Scene numbers, in the order of Names().
enum Scene : size_t {
    kPicture,
    kMirrored,
    kOpacity,
    kSkinned,
    kGrey,
    kShapes,
    kText,
    kBattle,
    kPhoneBattle
};

// The pictures' size: the design screen's, and a phone's in landscape (844 x 390 pixels: the
// screen grows to 2337 x 1080 reference pixels and is drawn at 0.36 of its size).
constexpr RenderScenes::Size kDesignSize{1920, 1080}, kPhoneSize{844, 390};

// One unit figure of the figures scene: a kind's skeleton in a skin, posed at a fixed time of
// an animation, at a scale (negative: facing left) and a place in interface pixels.
struct Figure {
    const char* skeleton;
    const char* skin;
    const char* animation;
    float time, scale, x, y;
};

const Figure kFigures[] = {
    {"skeletons/units/footman", "ally", "attack", 0.25f, 4, -700, -380},
    {"skeletons/units/footman", "enemy", "run", 0.1f, -4, -300, -380},
    {"skeletons/units/siege_ogre", "ally", "attack", 0.3f, 2.5f, 200, -380},
    {"skeletons/units/archer", "enemy", "get_hit_1", 0.05f, -4, 650, -380},
    {"skeletons/units/scout_rider", "ally", "run", 0.4f, 2.5f, -500, 120},
    {"skeletons/units/grenadier", "enemy", "dead_1", 0.3f, 3.5f, 0, 120},
    // The plain figure: a mesh textured from its picture.
    {"skeletons/figure", "ally", "idle", 0.6f, 1.6f, 450, 60},
    {"skeletons/figure", "enemy", "attack", 0.2f, -1.6f, 750, 60},
};

}  // namespace

// --- The set ---

RenderScenes::RenderScenes(Platform::Engine& engine) : engine_(engine) {
    RegisterScreens(engine_, {}, false);
    engine_.RegisterScene(kFiguresScene, [](Platform::Scene& scene) {
        Platform::GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        for (const Figure& f : kFigures) {
            Platform::GameObject* o = canvas->CreateChild(f.skeleton);
            o->SetLocalPosition({f.x, f.y, 0});
            o->SetLocalScale({f.scale, std::abs(f.scale), 1});
            o->AddComponentWith<Platform::InterfaceSkeleton>([&](Platform::InterfaceSkeleton& s) {
                s.skeletonDataAsset = Platform::SkeletonDataAsset::Load(f.skeleton);
                s.initialSkinName = f.skin;
                s.startingAnimation = f.animation;
                s.timeScale = 0;  // held in the pose Figures() gives it
            });
        }
    });
    grey_ = Platform::Resources::LoadMaterial("Materials/GreyEffect");
}

RenderScenes::~RenderScenes() = default;

const std::vector<std::string>& RenderScenes::Names() {
    static const std::vector<std::string> names = {"picture", "mirrored", "opacity",
                                                   "skinned", "grey",     "shapes",
                                                   "text",    "battle",   "phone-battle"};
    return names;
}

RenderScenes::Size RenderScenes::SizeOf(size_t scene) {
    return scene == kPhoneBattle ? kPhoneSize : kDesignSize;
}

const Platform::DrawList& RenderScenes::Build(size_t scene) {
    const Size size = SizeOf(scene);
    engine_.SetScreenSize(Platform::Canvas::ScreenSizeFor(static_cast<float>(size.width),
                                                          static_cast<float>(size.height)));
    list_.Clear();
    texts_.clear();
    sprites_.clear();
    switch (scene) {
        case kPicture:
        case kMirrored:
            Pictures(scene == kMirrored);
            break;
        case kOpacity:
            Opacity();
            break;
        case kSkinned:
            return Figures();
        case kGrey:
            Grey();
            break;
        case kShapes:
            ShapesAndFill();
            break;
        case kText:
            Texts();
            break;
        case kBattle:
        case kPhoneBattle:
            return Battle();
        default:
            throw std::out_of_range("no render scene " + std::to_string(scene));
    }
    return list_;
}

DrawItem& RenderScenes::Quad(float x, float y, float w, float h, Color color,
                             const Sprite* sprite) {
    return list_.items.emplace_back(Platform::QuadItem(x, y, w, h, color, sprite));
}

DrawItem& RenderScenes::Text(float x, float y, float w, float h, std::string text, float size,
                             int align, Color color) {
    DrawItem& item = Quad(x, y, w, h, color);
    item.kind = DrawItem::Kind::Text;
    item.text = &texts_.emplace_back(std::move(text));
    item.fontSize = size;
    item.align = align;
    return item;
}

// A rectangle as a mesh: a fan of four triangles around its centre, each corner in its own
// colour (the centre white), textured when a sprite is given; without indices (the vertices
// are the triangles in order) when listed.
DrawItem& RenderScenes::Mesh(float x, float y, float w, float h, const Sprite* sprite,
                             bool listed) {
    const Platform::MeshVertex corners[] = {{x, y, 0, 1, Color::Hex(0xE04040)},
                                            {x + w, y, 1, 1, Color::Hex(0x40E040)},
                                            {x + w, y + h, 1, 0, Color::Hex(0x4040E0)},
                                            {x, y + h, 0, 0, Color::Hex(0xE0E040)}};
    const Platform::MeshVertex centre{x + w / 2, y + h / 2, 0.5f, 0.5f, Color::White()};
    DrawItem& item = Quad(0, 0, 0, 0, Color::White(), sprite);
    item.kind = DrawItem::Kind::Mesh;
    item.firstVertex = static_cast<uint32_t>(list_.vertices.size());
    item.firstIndex = static_cast<uint32_t>(list_.indices.size());
    if (listed) {
        for (int i = 0; i < 4; ++i) {
            list_.vertices.push_back(centre);
            list_.vertices.push_back(corners[i]);
            list_.vertices.push_back(corners[(i + 1) % 4]);
        }
    } else {
        list_.vertices.push_back(centre);
        list_.vertices.insert(list_.vertices.end(), std::begin(corners), std::end(corners));
        for (uint32_t i = 0; i < 4; ++i)
            list_.indices.insert(list_.indices.end(), {0, 1 + i, 1 + (i + 1) % 4});
    }
    item.vertexCount = static_cast<uint32_t>(list_.vertices.size()) - item.firstVertex;
    item.indexCount = static_cast<uint32_t>(list_.indices.size()) - item.firstIndex;
    return item;
}

// --- Hand-made scenes ---

namespace {

Platform::SpriteRef Picture(std::vector<Platform::SpriteRef>& kept, const std::string& path) {
    Platform::SpriteRef sprite = Platform::Resources::LoadSprite(path);
    if (sprite->missing) throw std::runtime_error("the render scenes need the picture " + path);
    kept.push_back(sprite);
    return sprite;
}

const Sprite* Shape(std::vector<Platform::SpriteRef>& kept, Sprite::Shape shape, Color color,
                    int size) {
    kept.push_back(Platform::MakeShapeSprite("render scene shape", shape, color, size, size));
    return kept.back().get();
}

}  // namespace

// The icon at its own size, enlarged, shrunk and stretched, over the background and over a
// panel; the figure's small picture enlarged, at a place and size between pixels. Mirrored:
// the same places, the pictures turned left to right (one also upside down).
void RenderScenes::Pictures(bool mirrored) {
    const Sprite* icon = Picture(sprites_, "icon/kolvar-256").get();
    const Sprite* figure = Picture(sprites_, "skeletons/figure").get();
    const auto picture = [&](float x, float y, float w, float h, const Sprite* s, bool upside) {
        if (mirrored) {
            x += w;
            w = -w;
        }
        if (mirrored && upside) {
            y += h;
            h = -h;
        }
        Quad(x, y, w, h, Color::White(), s);
    };
    Quad(900, 60, 960, 460, kPanel);
    picture(60, 760, 256, 256, icon, false);
    picture(380, 480, 512, 512, icon, true);
    picture(960, 860, 128, 128, icon, false);
    picture(1120, 900, 64, 64, icon, false);
    picture(1300, 560, 192, 384, figure, false);
    picture(1560.5f, 600.25f, 150.7f, 301.4f, figure, true);
    picture(60, 80, 800, 240, icon, false);
    picture(1000, 150, 256, 256, icon, true);
    picture(1400, 120, 384, 300, figure, false);
}

// See-through colours and pictures over four coloured columns: they blend with what is beneath.
void RenderScenes::Opacity() {
    const Sprite* icon = Picture(sprites_, "icon/kolvar-256").get();
    const Color columns[] = {Color::Hex(0xD03030), Color::Hex(0x30B040), Color::Hex(0x3050D0),
                             Color::Hex(0xF0F0F0)};
    for (int i = 0; i < 4; ++i)
        Quad(static_cast<float>(i) * 480, 60, 480, 960, columns[i]);
    Quad(0, 820, 1920, 120, {0, 0, 0, 0.5f});
    Quad(0, 660, 1920, 120, {1, 1, 1, 0.25f});
    Quad(0, 500, 1920, 120, {1, 0.6f, 0.1f, 0.75f});
    Quad(100, 100, 320, 320, {1, 1, 1, 0.5f}, icon);
    Quad(560, 100, 320, 320, {1, 0.5f, 0.5f, 1}, icon);  // tinted
    Quad(1040, 100, 320, 320, {0.4f, 0.8f, 1, 0.7f}, icon);
    Quad(1500, 100, 320, 320, {1, 1, 1, 0}, icon);  // fully see-through: nothing
    Mesh(1380, 440, 400, 300, nullptr, false).color = {1, 1, 1, 0.6f};
    Quad(250, 300, 1400, 400, {0.1f, 0.1f, 0.1f, 0.3f},
         Shape(sprites_, Sprite::Shape::Ellipse, Color::White(), 256));
}

// The grey material beside the same pictures and colours without it.
void RenderScenes::Grey() {
    const Sprite* icon = Picture(sprites_, "icon/kolvar-256").get();
    const Sprite* figure = Picture(sprites_, "skeletons/figure").get();
    const Platform::Material* grey = grey_.get();
    const Color colours[] = {Color::Hex(0xE03030), Color::Hex(0x30C040), Color::Hex(0x3050E0),
                             Color::Hex(0xF0D020), Color::Hex(0xA040C0)};
    for (int row = 0; row < 2; ++row) {
        const Platform::Material* m = row == 0 ? nullptr : grey;
        const float y = row == 0 ? 680 : 200;
        Quad(60, y, 360, 360, Color::White(), icon).material = m;
        Quad(460, y, 180, 360, Color::White(), figure).material = m;
        Quad(680, y, 360, 360, {1, 1, 1, 0.5f}, icon).material = m;
        for (int i = 0; i < 5; ++i)
            Quad(1080 + static_cast<float>(i) * 160, y, 140, 170, colours[i]).material = m;
        Quad(1080, y + 190, 380, 170, Color::White(),
             Shape(sprites_, Sprite::Shape::Ellipse, Color::Hex(0xFF8020), 256))
            .material = m;
        Quad(1500, y + 190, 380, 170, {1, 0.5f, 0.5f, 1},
             Shape(sprites_, Sprite::Shape::RoundRect, Color::Hex(0x40E0E0), 256))
            .material = m;
        Mesh(60, y - 100, 480, 80, nullptr, false).material = m;
        Mesh(580, y - 100, 460, 80, figure, true).material = m;
    }
}

// Every shape made in code, large and small, and bars filled from the left (mirrored: from
// the right) to several amounts, plain, shaped and pictured.
void RenderScenes::ShapesAndFill() {
    const Sprite* icon = Picture(sprites_, "icon/kolvar-256").get();
    const Sprite::Shape shapes[] = {Sprite::Shape::Rect, Sprite::Shape::Ellipse,
                                    Sprite::Shape::RoundRect, Sprite::Shape::Triangle};
    const Color tints[] = {Color::Hex(0xE05050), Color::Hex(0x50D070), Color::Hex(0x5080F0),
                           Color::Hex(0xF0C040)};
    for (int i = 0; i < 4; ++i) {
        const float x = 60 + static_cast<float>(i) * 300;
        const Sprite* s = Shape(sprites_, shapes[i], tints[i], 256);
        Quad(x, 760, 260, 260, Color::White(), s);
        Quad(x, 640, 60, 60, Color::White(), s);
        Quad(x + 80, 650, 40, 40, {1, 1, 1, 0.6f}, s);
        Quad(x + 140, 660, 120, 24, Color::White(), s);
    }
    Quad(1280, 640, 580, 380, Color::Hex(0xC0C0C0),
         Shape(sprites_, Sprite::Shape::Ellipse, Color::Hex(0x8040A0), 512));
    const float fills[] = {0, 0.3f, 0.75f, 1, 1.5f};
    const Sprite* round = Shape(sprites_, Sprite::Shape::RoundRect, Color::Hex(0x40C060), 256);
    for (int i = 0; i < 5; ++i) {
        const float y = 520 - static_cast<float>(i) * 90, fill = fills[i];
        Quad(60, y, 560, 60, Color::Hex(0x101418));
        Quad(60, y, 560, 60, Color::Hex(0xD04040)).fillAmount = fill;
        Quad(1240, y, -560, 60, Color::Hex(0x3060E0)).fillAmount = fill;  // from the right
        Quad(1300, y, 560, 60, Color::White(), round).fillAmount = fill;
    }
    Quad(680, 30, 560, 110, Color::White(), icon).fillAmount = 0.5f;
    Quad(1860, 30, -560, 110, Color::White(), icon).fillAmount = 0.5f;
}

// Texts at several sizes and colours, aligned left, centre and right in their boxes (shown
// behind them), over two lines, too wide for their box, and see-through.
void RenderScenes::Texts() {
    const Color box = Color::Hex(0x2E3A4A), white = Color::White();
    const float sizes[] = {16, 24, 32, 48, 72};
    for (int i = 0; i < 5; ++i) {
        const float y = 960 - static_cast<float>(i) * 110;
        for (int align = -1; align <= 1; ++align) {
            const float x = 40 + static_cast<float>(align + 1) * 620;
            Quad(x, y, 600, 96, box);
            Text(x, y, 600, 96,
                 align < 0   ? "Footman 1,234"
                 : align > 0 ? "Wave 7/9"
                             : "Battle!",
                 sizes[i], align, white);
        }
    }
    Quad(40, 410, 900, 100, box);
    Text(40, 410, 900, 100, "Left aligned\nover two lines", 36, -1, white);
    Quad(980, 410, 900, 100, box);
    Text(980, 410, 900, 100, "Right aligned\nover two lines", 36, 1, white);
    Quad(40, 240, 900, 160, box);
    Text(40, 240, 900, 160, "Two lines\nof text", 56, 0, Color::Hex(0xF0C040));
    Quad(980, 240, 300, 160, box);
    Text(980, 240, 300, 160, "A text far too wide for its box", 48, 0, white);
    Quad(1320, 240, 560, 160, box);
    Text(1320, 240, 560, 160, "Tiếng Việt: Quân lính", 40, -1, Color::Hex(0x80E0FF));
    Text(40, 40, 1840, 180, "120 px", 120, -1, {1, 1, 1, 0.5f});
    Text(40, 40, 1840, 180, "12.5K", 150, 1, Color::Hex(0xE05050));
}

// --- Figures ---

// Unit figures (skeletons drawn as meshes, vertex colours and one textured) in fixed poses,
// some facing left, over a panel so that their edges show on two backgrounds.
const Platform::DrawList& RenderScenes::Figures() {
    engine_.LoadSceneNow(kFiguresScene);
    engine_.Step(0);  // builds the skeletons
    std::vector<Platform::InterfaceSkeleton*> figures;
    engine_.scene().Find("Canvas")->GetComponentsInChildren(figures);
    if (figures.size() != std::size(kFigures))
        throw std::runtime_error("the render scenes' figures were not all built");
    for (size_t i = 0; i < figures.size(); ++i) {
        Platform::InterfaceSkeleton* s = figures[i];
        if (!s->state())
            throw std::runtime_error(std::string("no skeleton for ") + kFigures[i].skeleton);
        s->timeScale = 1;
        s->Advance(kFigures[i].time);
        s->timeScale = 0;
    }
    return engine_.BuildDrawList();
}

// --- The battle ---

// The first level with the battle's own rule: a fixed seed, a unit of each kind sent out
// every half second for eight seconds, then two seconds more; attacks, damage numbers and
// health bars are on the field.
const Platform::DrawList& RenderScenes::Battle() {
    Platform::HeadlessBackend backend(engine_);
    SaveData::Instance().lv = 0;
    Platform::Random::InitState(kBattleSeed);
    ManagerGame::TIME_SCALE = 1;
    engine_.LoadSceneNow(ManagerScene::BATTLE_SCENE);
    backend.Step();
    LogicGame* game = FindBattle(engine_.scene());
    if (!game) throw std::runtime_error("the render scenes' battle did not start");
    for (int i = 0; i < 16; ++i) {
        game->OnClickSpawn(1 + i % 8);
        backend.Run(30);
    }
    backend.Run(120);
    return engine_.BuildDrawList();
}

}  // namespace Kolvar
