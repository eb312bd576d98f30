/*
 * Turns the JSON text of a skeleton into a SkeletonDataAsset in one walk down the parsed tree.
 * SkeletonJson::Read parses the text, makes the empty data and asset, and lets a Reader fill both
 * through references. Later sections look up pages, bones, slots and events by name in what
 * earlier sections have stored, so the order of the calls in Read matters. The methods carry a
 * Place down with them, and a failed check throws through it, so a fault abandons the half-filled
 * asset and no caller sees it.
 */
#include "platform/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"
#include "platform/skeleton/SkeletonJsonFields.h"

// Sections: pages, bones and slots, skins and attachments, events, animations, the file. The
// field readers are SkeletonJsonFields; loading a resource is SkeletonDataAsset.cpp.

namespace Platform {

namespace {

using namespace SkeletonJsonFields;

// --- Pages ---

struct Reader {
    // The reader owns nothing: all four references must outlive it, which holds because Read keeps
    // their targets alive until it returns.
    const std::string& file;
    const SkeletonJson::PictureLoader& loadPicture;
    SkeletonData& data;
    std::vector<AtlasPage>& pages;

    Place Root() const { return {file, ""}; }

    // Fills the page list that FindPage searches, so it has to run before any skin is read.
    void ReadPages(const Json& list) {
        const Place at = Root().Key("pages");
        Array(list, at);
        for (size_t i = 0; i < list.size(); ++i) {
            const Place p = at.Index(i);
            const Json& j = Object(list[i], p);
            AtlasPage page;
            page.name = RequiredText(j, "name", p);
            // FindPage stops at the first match, so a second page of the same name could never be
            // reached; it is refused instead.
            for (const auto& other : pages)
                if (other.name == page.name) p.Fail("a second page named \"" + page.name + "\"");
            page.picture = loadPicture(RequiredText(j, "picture", p));
            if (!page.picture) p.Fail("its picture could not be found");
            auto material = std::make_shared<Material>();
            material->name = page.name;
            material->shader = Text(j, "shader", "default", p);
            // Shader parameters are copied under their own keys, without checking that the shader
            // knows them.
            if (j.contains("floats")) {
                const Place f = p.Key("floats");
                for (const auto& [k, v] : Object(j.at("floats"), f).items()) {
                    if (!v.is_number()) f.Key(k).Fail("must be a number");
                    material->floats[k] = v.get<float>();
                }
            }
            page.material = std::move(material);
            pages.push_back(std::move(page));
        }
    }

    // Returns a reference into the page vector, which adding a page could invalidate. It is used
    // only once ReadPages has finished. Fail never returns, so the miss needs no return value.
    const AtlasPage& FindPage(const std::string& name, const Place& at) const {
        for (const auto& p : pages)
            if (p.name == name) return p;
        at.Fail("no page named \"" + name + "\"");
    }

    // A page and an optional "rect": [x, y, width, height] in pixels from its top-left corner.
    AtlasRegion ReadRegion(const Json& j, const Place& at) const {
        const AtlasPage& page = FindPage(RequiredText(j, "page", at), at.Key("page"));
        // Without a "rect" the region is the whole picture. Otherwise the four numbers replace its
        // position and size, while picture and material stay.
        AtlasRegion r = AtlasRegion::Whole(page.picture, page.material);
        if (!j.contains("rect")) return r;
        const Place rp = at.Key("rect");
        const Json& rect = Array(j.at("rect"), rp);
        if (rect.size() != 4) rp.Fail("is [x, y, width, height]");
        // A number written as 10.0 is refused too, since the JSON library keeps it as a
        // floating-point value.
        for (const auto& v : rect)
            if (!v.is_number_integer()) rp.Fail("holds whole pixel numbers");
        r.x = rect[0].get<int>();
        r.y = rect[1].get<int>();
        r.width = rect[2].get<int>();
        r.height = rect[3].get<int>();
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0) rp.Fail("must lie on the page");
        // The far edge may touch the picture's edge: on a picture 256 wide, x 200 with width 56
        // ends at 256 and passes, while width 57 ends at 257 and fails. A picture flagged missing
        // skips this check, so the rect is kept as written.
        if (!page.picture->missing &&
            (r.x + r.width > page.picture->width || r.y + r.height > page.picture->height))
            rp.Fail("reaches past the page's " + std::to_string(page.picture->width) + " x " +
                    std::to_string(page.picture->height) + " picture");
        return r;
    }

    // --- Bones and slots ---

    void ReadBones(const Json& list) {
        // Bones are appended one at a time, so a lookup made while reading sees only the bones
        // listed earlier. Both the duplicate check and the parent check rely on this.
        const Place at = Root().Key("bones");
        Array(list, at);
        if (list.empty()) at.Fail("a skeleton needs at least one bone");
        for (size_t i = 0; i < list.size(); ++i) {
            const Place p = at.Index(i);
            const Json& j = Object(list[i], p);
            BoneData b;
            b.name = RequiredText(j, "name", p);
            if (data.FindBoneIndex(b.name) >= 0) p.Fail("a second bone named \"" + b.name + "\"");
            // One bone is pushed for each list entry, so the index is also the bone's position in
            // the vector.
            b.index = static_cast<int>(i);
            const std::string parent = Text(j, "parent", "", p);
            if (!parent.empty()) {
                // Searching only earlier bones guarantees that a parent's index is smaller than
                // its child's, which rules out cycles and a bone being its own parent. With root,
                // hip and leg in that order and hip as the parent of leg, leg gets index 2 and
                // parent 1.
                b.parent = data.FindBoneIndex(parent);
                if (b.parent < 0)
                    p.Key("parent").Fail("\"" + parent + "\" is not a bone listed before it");
            }
            b.x = Number(j, "x", 0, p);
            b.y = Number(j, "y", 0, p);
            b.rotation = Number(j, "rotation", 0, p);
            // Scale falls back to 1, not 0, so that a bone without these keys keeps its size.
            b.scaleX = Number(j, "scaleX", 1, p);
            b.scaleY = Number(j, "scaleY", 1, p);
            b.length = Number(j, "length", 0, p);
            data.bones.push_back(std::move(b));
        }
    }

    // Needs the bones to be read already, because each slot stores its bone as an index. List
    // order is kept, as it is the drawing order.
    void ReadSlots(const Json& list) {
        const Place at = Root().Key("slots");
        Array(list, at);
        for (size_t i = 0; i < list.size(); ++i) {
            const Place p = at.Index(i);
            const Json& j = Object(list[i], p);
            SlotData s;
            s.name = RequiredText(j, "name", p);
            if (data.FindSlotIndex(s.name) >= 0) p.Fail("a second slot named \"" + s.name + "\"");
            s.index = static_cast<int>(i);
            const std::string bone = RequiredText(j, "bone", p);
            s.bone = data.FindBoneIndex(bone);
            if (s.bone < 0) p.Key("bone").Fail("no bone named \"" + bone + "\"");
            s.color = ColorOf(j, "color", p);
            // Taken as plain text: skins are read later, so whether one of them has an attachment
            // of this name is not checked here.
            s.attachmentName = Text(j, "attachment", "", p);
            data.slots.push_back(std::move(s));
        }
    }

    // --- Skins and attachments ---

    void ReadSkins(const Json& skins) {
        // The section is nested three deep, as skin, slot name and attachment name. The slot name
        // becomes an index here, so the slots must be read first.
        const Place at = Root().Key("skins");
        for (const auto& [skinName, slots] : Object(skins, at).items()) {
            const Place sp = at.Key(skinName);
            auto skin = std::make_shared<Skin>(skinName);
            for (const auto& [slotName, attachments] : Object(slots, sp).items()) {
                const Place slp = sp.Key(slotName);
                const int slot = data.FindSlotIndex(slotName);
                if (slot < 0) slp.Fail("no slot named \"" + slotName + "\"");
                for (const auto& [name, a] : Object(attachments, slp).items())
                    skin->SetAttachment(slot, name, ReadAttachment(name, a, slp.Key(name)));
            }
            // This must come before the move below, which empties the pointer. The default skin is
            // then one object, held both here and in the list.
            if (skinName == "default") data.defaultSkin = skin;
            data.skins.push_back(std::move(skin));
        }
    }

    // Picks the reader by the "type" key; an attachment without one is a region. A point is read
    // in place because it has no picture, only a position and a rotation.
    AttachmentRef ReadAttachment(const std::string& name, const Json& a, const Place& at) const {
        Object(a, at);
        const std::string type = Text(a, "type", "region", at);
        if (type == "region") return ReadRegionAttachment(name, a, at);
        if (type == "mesh") return ReadMesh(name, a, at);
        if (type == "point") {
            auto p = std::make_shared<PointAttachment>(name);
            p->x = Number(a, "x", 0, at);
            p->y = Number(a, "y", 0, at);
            p->rotation = Number(a, "rotation", 0, at);
            return p;
        }
        at.Key("type").Fail("\"" + type + "\" is not an attachment type (region, mesh, point)");
    }

    AttachmentRef ReadRegionAttachment(const std::string& name, const Json& a,
                                       const Place& at) const {
        auto r = std::make_shared<RegionAttachment>(name);
        // The region has to be read before the size, as its pixel size is the fallback for width
        // and height.
        r->region = ReadRegion(a, at);
        r->x = Number(a, "x", 0, at);
        r->y = Number(a, "y", 0, at);
        r->rotation = Number(a, "rotation", 0, at);
        r->scaleX = Number(a, "scaleX", 1, at);
        r->scaleY = Number(a, "scaleY", 1, at);
        // Each side falls back on its own, without keeping proportions: a region of 64 x 32 pixels
        // with only "width" 128 given becomes 128 x 32.
        r->width = Number(a, "width", static_cast<float>(r->region.width), at);
        r->height = Number(a, "height", static_cast<float>(r->region.height), at);
        r->color = ColorOf(a, "color", at);
        return r;
    }

    // The key must be present: callers check with contains first, as at throws the JSON library's
    // own exception, which names no place.
    std::vector<float> Floats(const Json& a, const char* key, const Place& at) const {
        const Place p = at.Key(key);
        const Json& list = Array(a.at(key), p);
        std::vector<float> out;
        out.reserve(list.size());
        for (const auto& v : list) {
            if (!v.is_number()) p.Fail("holds numbers only");
            out.push_back(v.get<float>());
        }
        return out;
    }

    // Builds the geometry first, then the optional texture. A mesh without a "page" keeps its
    // colours and geometry but gets no region or texture coordinates.
    AttachmentRef ReadMesh(const std::string& name, const Json& a, const Place& at) const {
        if (!a.contains("vertices")) at.Fail("a mesh needs \"vertices\"");
        if (!a.contains("triangles")) at.Fail("a mesh needs \"triangles\"");
        auto geometry = std::make_shared<MeshGeometry>();
        geometry->vertices = Floats(a, "vertices", at);
        // The list is flat, so eight numbers make four vertices. Seven leave half a pair and four
        // make only two vertices; both are refused.
        const size_t n = geometry->vertices.size() / 2;
        if (geometry->vertices.size() % 2 != 0 || n < 3)
            at.Key("vertices").Fail("are x, y pairs of at least three vertices");
        const Place tp = at.Key("triangles");
        const Json& tris = Array(a.at("triangles"), tp);
        if (tris.empty() || tris.size() % 3 != 0) tp.Fail("are vertex index triples");
        for (const auto& v : tris) {
            // Valid indices run from 0 to n - 1, so with four vertices 3 passes and 4 fails. A
            // negative number is not unsigned and fails as well. The comparison is made on 64
            // bits, before narrowing, so that a huge number cannot be cut down to an index that
            // looks valid.
            if (!v.is_number_unsigned() || v.get<uint64_t>() >= n)
                tp.Fail("hold indices of the mesh's " + std::to_string(n) + " vertices");
            geometry->triangles.push_back(v.get<uint32_t>());
        }
        // Colours are optional, but when given they must match the vertices one to one; otherwise
        // the list stays empty.
        if (a.contains("colors")) {
            const Place cp = at.Key("colors");
            const Json& colors = Array(a.at("colors"), cp);
            if (colors.size() != n) cp.Fail("need one colour per vertex");
            for (size_t i = 0; i < colors.size(); ++i) {
                if (!colors[i].is_string()) cp.Index(i).Fail("must be a colour text");
                geometry->colors.push_back(ParseColor(colors[i].get<std::string>(), cp.Index(i)));
            }
        }
        auto mesh = std::make_shared<MeshAttachment>(name);
        mesh->color = ColorOf(a, "color", at);
        mesh->geometry = geometry;
        if (a.contains("page")) {
            mesh->region = ReadRegion(a, at);
            if (a.contains("uvs")) {
                auto uvs = Floats(a, "uvs", at);
                if (uvs.size() != geometry->vertices.size())
                    at.Key("uvs").Fail("need one u, v pair per vertex");
                mesh->uvs = std::make_shared<std::vector<float>>(std::move(uvs));
            } else {
                // Called only after geometry and region are set on the mesh, since the coordinates
                // are worked out from the mesh itself.
                mesh->uvs = std::make_shared<std::vector<float>>(mesh->PlanarUVs());
            }
        } else if (a.contains("uvs")) {
            at.Key("uvs").Fail("a mesh with texture coordinates needs a \"page\"");
        }
        return mesh;
    }

    // --- Events ---

    void ReadEvents(const Json& events) {
        // Names are the keys of a JSON object, which holds each key once after parsing, so no
        // duplicate check is needed. These kinds must be stored before any animation refers to
        // them.
        const Place at = Root().Key("events");
        for (const auto& [name, e] : Object(events, at).items()) {
            const Place p = at.Key(name);
            Object(e, p);
            // Each kind gets its own allocation, so the pointers that keyed events store stay
            // valid while the vector grows.
            auto d = std::make_unique<EventData>();
            d->name = name;
            d->intValue = Integer(e, "int", 0, p);
            d->floatValue = Number(e, "float", 0, p);
            d->stringValue = Text(e, "string", "", p);
            data.events.push_back(std::move(d));
        }
    }

    // --- Animations ---

    void ReadAnimations(const Json& animations) {
        // Runs last, because timelines refer to bones, slots and event kinds that must already be
        // stored.
        const Place at = Root().Key("animations");
        for (const auto& [name, a] : Object(animations, at).items()) {
            const Place p = at.Key(name);
            Object(a, p);
            auto anim = std::make_unique<Animation>();
            anim->name = name;
            if (a.contains("bones")) ReadBoneTimelines(*anim, a.at("bones"), p.Key("bones"));
            if (a.contains("slots")) ReadSlotTimelines(*anim, a.at("slots"), p.Key("slots"));
            if (a.contains("events")) ReadEventKeys(*anim, a.at("events"), p.Key("events"));
            const float duration = Number(a, "duration", 0, p);
            if (duration < 0) p.Key("duration").Fail("must not be negative");
            // The written duration can lengthen an animation but not cut off its keys: with a last
            // key at 1.5, a duration of 1 gives 1.5 and a duration of 2 stays 2. The timelines
            // must therefore be read before this line.
            anim->duration = std::max(duration, anim->LastKeyTime());
            data.animations.push_back(std::move(anim));
        }
    }

    // Makes one timeline for each pair of bone and property, with the bone name resolved to its
    // index once for all its keys.
    void ReadBoneTimelines(Animation& anim, const Json& bones, const Place& at) const {
        using Property = BoneTimeline::Property;
        static const std::pair<const char*, Property> kinds[] = {{"rotate", Property::Rotate},
                                                                 {"translate", Property::Translate},
                                                                 {"scale", Property::Scale}};
        for (const auto& [boneName, timelines] : Object(bones, at).items()) {
            const Place bp = at.Key(boneName);
            const int bone = data.FindBoneIndex(boneName);
            if (bone < 0) bp.Fail("no bone named \"" + boneName + "\"");
            for (const auto& [kindName, keys] : Object(timelines, bp).items()) {
                const Place kp = bp.Key(kindName);
                BoneTimeline t;
                t.bone = bone;
                bool known = false;
                for (const auto& [n, k] : kinds)
                    if (kindName == n) t.property = k, known = true;
                if (!known) kp.Fail("is not a bone timeline (rotate, translate, scale)");
                // A left-out axis gets the value that changes nothing: a scale key with only x 2
                // becomes (2, 1), a translate key with only x 2 becomes (2, 0).
                const float fallback = t.property == Property::Scale ? 1.0f : 0.0f;
                Array(keys, kp);
                for (size_t i = 0; i < keys.size(); ++i) {
                    const Place keyAt = kp.Index(i);
                    const Json& k = Object(keys[i], keyAt);
                    BoneTimeline::Key key;
                    key.time = KeyTime(k, keyAt);
                    key.curve = Curve(k, keyAt);
                    if (t.property == Property::Rotate) {
                        // A rotation has a single value, which is stored in x; y keeps its
                        // default.
                        key.x = Number(k, "angle", 0, keyAt);
                    } else {
                        key.x = Number(k, "x", fallback, keyAt);
                        key.y = Number(k, "y", fallback, keyAt);
                    }
                    t.keys.push_back(key);
                }
                // Keys may be listed in any order in the file. The sort is stable, so keys at the
                // same time keep their file order.
                SortByTime(t.keys);
                anim.boneTimelines.push_back(std::move(t));
            }
        }
    }

    // Follows the same pattern as the bone timelines, but the two kinds have different key types
    // and so separate branches. Attachment keys carry no curve.
    void ReadSlotTimelines(Animation& anim, const Json& slots, const Place& at) const {
        for (const auto& [slotName, timelines] : Object(slots, at).items()) {
            const Place sp = at.Key(slotName);
            const int slot = data.FindSlotIndex(slotName);
            if (slot < 0) sp.Fail("no slot named \"" + slotName + "\"");
            for (const auto& [kindName, keys] : Object(timelines, sp).items()) {
                const Place kp = sp.Key(kindName);
                Array(keys, kp);
                if (kindName == "attachment") {
                    AttachmentTimeline t;
                    t.slot = slot;
                    for (size_t i = 0; i < keys.size(); ++i) {
                        const Json& k = Object(keys[i], kp.Index(i));
                        // A key without a "name" stores an empty text. Names are not looked up in
                        // the skins.
                        t.keys.push_back(
                            {KeyTime(k, kp.Index(i)), Text(k, "name", "", kp.Index(i))});
                    }
                    SortByTime(t.keys);
                    anim.attachmentTimelines.push_back(std::move(t));
                } else if (kindName == "color") {
                    ColorTimeline t;
                    t.slot = slot;
                    for (size_t i = 0; i < keys.size(); ++i) {
                        const Place keyAt = kp.Index(i);
                        const Json& k = Object(keys[i], keyAt);
                        // A key without a "color" counts as white, as ColorOf falls back to it.
                        t.keys.push_back(
                            {KeyTime(k, keyAt), ColorOf(k, "color", keyAt), Curve(k, keyAt)});
                    }
                    SortByTime(t.keys);
                    anim.colorTimelines.push_back(std::move(t));
                } else {
                    kp.Fail("is not a slot timeline (attachment, color)");
                }
            }
        }
    }

    // Event keys belong to the whole animation, not to a bone or slot, so they all go into one
    // timeline.
    void ReadEventKeys(Animation& anim, const Json& keys, const Place& at) const {
        Array(keys, at);
        EventTimeline t;
        for (size_t i = 0; i < keys.size(); ++i) {
            const Place p = at.Index(i);
            const Json& k = Object(keys[i], p);
            const std::string name = RequiredText(k, "name", p);
            const EventData* d = data.FindEvent(name);
            if (!d) p.Key("name").Fail("\"" + name + "\" is not listed under \"events\"");
            Event e;
            // Points into the skeleton data, so a keyed event must not outlive that data.
            e.data = d;
            e.time = KeyTime(k, p);
            // The kind supplies what the key leaves out: if its int is 3, a key without "int"
            // carries 3 and a key with "int" 5 carries 5.
            e.intValue = Integer(k, "int", d->intValue, p);
            e.floatValue = Number(k, "float", d->floatValue, p);
            e.stringValue = Text(k, "string", d->stringValue, p);
            t.events.push_back(std::move(e));
        }
        SortByTime(t.events);
        // An empty list adds no timeline, unlike the bone and slot readers, which store one even
        // without keys.
        if (!t.events.empty()) anim.eventTimelines.push_back(std::move(t));
    }
};

}  // namespace

// --- The file ---

std::shared_ptr<SkeletonDataAsset> SkeletonJson::Read(std::string_view text,
                                                      const std::string& name,
                                                      const PictureLoader& loadPicture) {
    Json root;
    try {
        // Parse errors are rethrown as SkeletonFormatError, the type that SkeletonDataAsset::Load
        // catches.
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw SkeletonFormatError(name + ": not valid JSON: " + e.what());
    }
    auto data = std::make_shared<SkeletonData>();
    auto asset = std::make_shared<SkeletonDataAsset>();
    asset->name = name;
    // Declared as a PictureLoader, not as a bare lambda, so that both sides of the choice below
    // have the same type and the reader can refer to either one without a copy.
    const PictureLoader resources = [](const std::string& path) {
        return Resources::LoadSprite(path);
    };
    Reader r{name, loadPicture ? loadPicture : resources, *data, asset->atlases};
    const Place at = r.Root();
    Object(root, at);
    // A file without its own "name" takes the name it was loaded under.
    data->name = Text(root, "name", name, at);
    try {
        // Keep this order: slots look up bones, skins look up pages and slots, and animations look
        // up bones, slots and events. A section moved ahead of one it needs would fail with an
        // unknown name. Only "bones" is required.
        if (root.contains("pages")) r.ReadPages(root.at("pages"));
        if (!root.contains("bones")) at.Fail("a skeleton needs \"bones\"");
        r.ReadBones(root.at("bones"));
        if (root.contains("slots")) r.ReadSlots(root.at("slots"));
        if (root.contains("skins")) r.ReadSkins(root.at("skins"));
        if (root.contains("events")) r.ReadEvents(root.at("events"));
        if (root.contains("animations")) r.ReadAnimations(root.at("animations"));
    } catch (const Json::exception& e) {
        // A value of the wrong kind that the checks above did not name.
        throw SkeletonFormatError(name + ": " + e.what());
    }
    // Only the pointer moves; the object stays where the reader filled it and is const from here
    // on for users of the asset.
    asset->data = std::move(data);
    return asset;
}

}  // namespace Platform
