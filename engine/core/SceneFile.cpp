/*
 * Turns JSON text into staged object trees through a work queue. ParseText queues the root
 * entries; BuildItem takes one entry, stages a plain object or a template clone, and queues its
 * children behind the rest, so a parent exists before its children. Fields that may hold
 * references wait in deferred until the queue is empty and the file's ids are known, and then the
 * registered checks run. Fail records the error and discards the staged roots, after which Parse,
 * Build and Finish return false. LoadSceneText drives the whole sequence and commits the result.
 */
#include "engine/core/SceneFile.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Value.h"
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <deque>
#include <span>
#include <unordered_map>

namespace engine {
namespace {

// Deeper JSON is refused before parsing: the value tree is walked recursively.
constexpr int kMaxDepth = 128;

// UnknownKey refuses a key missing from these lists, so a misspelt key is reported instead of
// ignored. A new key needs an entry here as well as the code that reads it.
constexpr const char* kObjectKeys[] = {"name",     "id",       "tag",   "layer",      "active",  "keep",
                                       "position", "rotation", "scale", "components", "children"};
// An instance has no "components" or "children" of its own; they are added through "overrides",
// where the key "." means the instance itself.
constexpr const char* kInstanceKeys[] = {"template", "name",     "id",       "tag",   "layer",    "active",
                                         "keep",     "position", "rotation", "scale", "overrides"};
constexpr const char* kPatchKeys[] = {"name",     "id",    "tag",    "layer",      "active",  "position",
                                      "rotation", "scale", "fields", "components", "children"};
constexpr const char* kComponentKeys[] = {"type", "enabled", "fields"};

// A function static is constructed on first use, so AddComponentCheck works even when called
// during static initialisation.
std::vector<ComponentCheck>& ComponentChecks() {
    static std::vector<ComponentCheck> checks;
    return checks;
}

// Empty until SetLayerNameLookup is called; ReadLayer tests for that before calling it.
std::function<int(std::string_view)>& LayerLookup() {
    static std::function<int(std::string_view)> lookup;
    return lookup;
}

// Deepest bracket nesting of a JSON text, outside strings.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The text [{"a": "]"}] gives 2, because the bracket inside the string is not counted.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}
std::string Key(std::string_view k) {
    return " key " + Quoted(k);
}
std::string Comp(std::string_view type) {
    return " component " + Quoted(type);
}
std::string Field(std::string_view type, std::string_view f) {
    return Comp(type) + " field " + Quoted(f);
}
// Gives "Elevators/E2" for a child and just "Elevators" for a root, whose parent path is empty.
std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// The first member of j whose key is not allowed, or null.
const std::string* UnknownKey(const Value& j, std::span<const char* const> allowed) {
    // The result points into j, so it is valid only while j is. Callers make sure that j is an
    // object first.
    for (auto& member : j.AsObject()) {
        const std::string& k = member.first;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; })) return &k;
    }
    return nullptr;
}

// Counts the entry and its nested "children", so an object with two childless children gives 3.
// Children added inside "overrides" are not counted, which is why progress() clamps its result.
int CountObjects(const Value& j) {
    int n = 1;
    if (const Value* ch = j.Find("children"); ch && ch->IsArray())
        for (auto& c : ch->AsArray()) n += CountObjects(c);
    return n;
}

// Returns the first match in component order, so an override by type reaches only the first of
// several components of the same type.
Component* ComponentOfType(Object& o, std::string_view type) {
    for (auto& c : o.components())
        if (const TypeInfo* info = c->typeInfo(); info && info->name == type) return c.get();
    return nullptr;
}

bool ReadLayer(const Value& v, int& out, std::string& error) {
    if (v.IsString()) {
        auto& lookup = LayerLookup();
        out = lookup ? lookup(v.AsString()) : -1;
        if (out >= 0) return true;
        error = lookup ? "unknown layer name " + Quoted(v.AsString())
                       : "layer names are not known here; use a number 0-31";
        return false;
    }
    // A value of another kind becomes -1 and fails the range test below. 2.5 passes the range but
    // fails the comparison with its floor.
    double d = v.IsNumber() ? v.AsDouble() : -1;
    if (d >= 0 && d <= 31 && d == std::floor(d)) {
        out = int(d);
        return true;
    }
    error = "expected a layer number 0-31, got " + (v.IsNumber() ? ToJson(v) : v.KindName());
    return false;
}

// A number (uniform), [x, y] (z stays 1) or [x, y, z].
bool ReadScale(const Value& v, Vec3& out, std::string& error) {
    if (v.IsNumber()) {
        float s = float(v.AsDouble());
        out = {s, s, s};
        return true;
    }
    out = {1, 1, 1};
    Vec3 read = out;
    if (!FieldCodec<Vec3>::Read(v, read, error)) return false;
    // Z counts only if the file gives it, as a third array entry or a "z" key. So [2, 3] gives (2,
    // 3, 1), whatever the codec left in read.z.
    bool hasZ = v.IsArray() ? v.AsArray().size() == 3 : v.Find("z") != nullptr;
    out = {read.x, read.y, hasZ ? read.z : 1.0f};
    return true;
}

// A queued entry still to be built. json points into State::doc, so doc must stay unchanged while
// entries wait.
struct Item {
    const Value* json;
    Object* parent; // staged; null for a root
    std::string parentPath;
};

// A field that may hold references: set once every id of the file is known.
struct Deferred {
    // A raw pointer, usable only while its staged object lives; DiscardAll clears this list along
    // with the objects.
    Component* component;
    const FieldInfo* field;
    // Kept as the entry's own value because Resolve rewrites it in place.
    Value value;
    std::string path, type;
};

} // namespace

struct SceneBuilder::State {
    World& world;
    FileKind kind;
    std::string name;
    Value doc;
    std::deque<Item> queue;
    // Only objects without a parent are listed; their children are reached through them. As Refs,
    // they read as null if something else removes the object first.
    std::vector<Ref<Object>> roots;
    // Covers one file. A template is read by a builder of its own, so its ids cannot clash with
    // those of the file that uses it, nor be referenced from there.
    std::unordered_map<std::string, Object*> ids;
    std::vector<Deferred> deferred;
    std::string error;
    // staged counts finished queue entries and total is the estimate made while parsing; only
    // progress() reads them.
    int total = 0, staged = 0;
    bool parsed = false, finished = false, failed = false;

    State(World& w, FileKind k, std::string n) : world(w), kind(k), name(std::move(n)) {}

    // Queue entries and deferred fields hold raw pointers into the discarded objects, so they have
    // to go too. On an already empty state this does nothing, so the destructor can call it after
    // a failure.
    void DiscardAll() {
        for (auto& r : roots)
            if (Object* o = r.get()) world.Discard(*o);
        roots.clear();
        queue.clear();
        deferred.clear();
    }

    // Returns false so that a caller can fail in one statement. The caller must then return at
    // once, because the objects it was working on have been discarded.
    bool Fail(const std::string& path, const std::string& where, const std::string& message) {
        error = (kind == FileKind::Scene ? "scene " : "template ") + Quoted(name);
        if (!path.empty()) error += " object " + Quoted(path);
        error += where + ": " + message;
        failed = true;
        // This comes after the message is complete: path may refer to a string in deferred or to
        // the name of a staged object, and both go away here.
        DiscardAll();
        return false;
    }

    bool ParseText(std::string_view text) {
        // This has to come before ParseJson, since CountObjects and Resolve recurse once per level
        // of the parsed tree.
        if (NestingDepth(text) > kMaxDepth)
            return Fail("", "", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        std::string err;
        if (!ParseJson(text, doc, err)) return Fail("", "", "malformed JSON: " + err);
        parsed = true;
        if (kind == FileKind::Template) {
            // The whole document is the single root entry, so a template has one root. BuildItem
            // reports a document that is not an object.
            queue.push_back({&doc, nullptr, ""});
            total = doc.IsObject() ? CountObjects(doc) : 1;
            return true;
        }
        const Value* objects = doc.Find("objects");
        if (!doc.IsObject() || !objects || !objects->IsArray())
            return Fail("", "", "expected {\"objects\": [...]}, got " + doc.KindName());
        if (const std::string* bad = UnknownKey(doc, std::array{"objects"}))
            return Fail("", Key(*bad), "unknown key");
        for (auto& o : objects->AsArray()) {
            queue.push_back({&o, nullptr, ""});
            // A malformed entry still counts as one; it is refused when its turn comes in
            // BuildItem.
            total += o.IsObject() ? CountObjects(o) : 1;
        }
        return true;
    }

    Object& Stage(const std::string& objectName, Object* parent) {
        Object& o = parent ? world.CreateObject(objectName, parent) : world.CreateStaged(objectName);
        if (!parent) roots.emplace_back(o);
        return o;
    }

    bool BuildItem(const Item& it) {
        const Value& j = *it.json;
        if (!j.IsObject()) return Fail(it.parentPath, "", "expected an object, got " + j.KindName());
        const Value* n = j.Find("name");
        // Checked before the branch because BuildPlain and BuildInstance both call AsString on the
        // name to make the path.
        if (n && !n->IsString())
            return Fail(it.parentPath, Key("name"), "expected a string, got " + n->KindName());
        return j.Find("template") ? BuildInstance(it, j) : BuildPlain(it, j);
    }

    bool BuildPlain(const Item& it, const Value& j) {
        const Value* n = j.Find("name");
        std::string path = ChildPath(it.parentPath, n ? n->AsString() : "GameObject");
        // Refused before Stage, so nothing is created for an entry with a bad key.
        if (const std::string* bad = UnknownKey(j, kObjectKeys)) return Fail(path, Key(*bad), "unknown key");
        Object& o = Stage(n ? n->AsString() : "GameObject", it.parent);
        if (!ApplyCommon(o, j, path, it.parent == nullptr)) return false;
        if (const Value* c = j.Find("components"); c && !AddComponents(o, *c, path)) return false;
        if (const Value* ch = j.Find("children"); ch && !QueueChildren(o, *ch, path)) return false;
        return true;
    }

    bool BuildInstance(const Item& it, const Value& j) {
        const Value& t = *j.Find("template");
        if (!t.IsString())
            return Fail(it.parentPath, Key("template"), "expected a template name, got " + t.KindName());
        std::string err;
        // May read another file through a nested SceneBuilder before returning. The prototype is
        // only a source for CloneStaged, and the changes below are made to the clone.
        Object* proto = world.GetService<Resources>().LoadTemplate(t.AsString(), err);
        const Value* n = j.Find("name");
        // The path uses the entry's own name, else the prototype's. If the template failed to load
        // there is no prototype, so the template's name labels the error.
        std::string path = ChildPath(it.parentPath, n ? n->AsString() : proto ? proto->name : t.AsString());
        if (!proto) return Fail(path, "", err);
        if (const std::string* bad = UnknownKey(j, kInstanceKeys))
            return Fail(path, Key(*bad), "unknown key");
        Object& o = CloneStaged(*proto, it.parent);
        if (!it.parent) roots.emplace_back(o);
        // Only keys present in the entry are applied, so everything else stays as it was cloned.
        if (!ApplyCommon(o, j, path, it.parent == nullptr)) return false;
        if (const Value* ov = j.Find("overrides"); ov && !ApplyOverrides(o, *ov, path, t.AsString()))
            return false;
        return true;
    }

    // name, id, tag, layer, active, keep and the transform; other keys are left to the caller.
    bool ApplyCommon(Object& o, const Value& j, const std::string& path, bool isRoot) {
        std::string err;
        for (auto& [k, v] : j.AsObject()) {
            if (!ApplyCommonKey(o, k, v, isRoot, err)) return Fail(path, Key(k), err);
        }
        return true;
    }

    bool ApplyCommonKey(Object& o, const std::string& k, const Value& v, bool isRoot, std::string& err) {
        auto expect = [&](bool ok, const char* what) {
            if (!ok) err = std::string("expected ") + what + ", got " + v.KindName();
            return ok;
        };
        if (k == "name") {
            if (!expect(v.IsString(), "a string")) return false;
            o.name = v.AsString();
        } else if (k == "id") {
            if (!expect(v.IsString() && !v.AsString().empty(), "a non-empty string")) return false;
            // emplace does not overwrite, so a second use of an id is caught here. Ids set in
            // overrides go into the same map and must differ from the rest of the file's.
            if (!ids.emplace(v.AsString(), &o).second) {
                err = "id " + Quoted(v.AsString()) + " is used twice in this file";
                return false;
            }
        } else if (k == "tag") {
            if (!expect(v.IsString(), "a string")) return false;
            o.tag = v.AsString();
        } else if (k == "layer") {
            int layer = 0;
            if (!ReadLayer(v, layer, err)) return false;
            o.layer = layer;
        } else if (k == "active") {
            if (!expect(v.IsBool(), "true or false")) return false;
            o.SetActive(v.AsBool());
        } else if (k == "keep") {
            if (!expect(v.IsBool(), "true or false")) return false;
            // "keep": false is accepted on a child and has no effect.
            if (!isRoot && v.AsBool()) {
                err = "only root objects can be kept across loads";
                return false;
            }
            if (v.AsBool()) o.KeepAcrossLoads();
        } else {
            return ApplyTransformKey(o, k, v, err);
        }
        return true;
    }

    static bool ApplyTransformKey(Object& o, const std::string& k, const Value& v, std::string& err) {
        Transform& t = o.transform();
        if (k == "position") {
            // Starts from the current position, so a coordinate the codec does not write keeps its
            // value.
            Vec3 p = t.localPosition();
            if (!FieldCodec<Vec3>::Read(v, p, err)) return false;
            t.SetLocalPosition(p);
        } else if (k == "rotation") {
            double d;
            if (!detail::ReadNumber(v, d, err)) return false;
            t.SetLocalRotation(float(d));
        } else if (k == "scale") {
            Vec3 s;
            if (!ReadScale(v, s, err)) return false;
            t.SetLocalScale(s);
        }
        return true;
    }

    bool AddComponents(Object& o, const Value& list, const std::string& path) {
        if (!list.IsArray())
            return Fail(path, Key("components"), "expected an array, got " + list.KindName());
        for (size_t i = 0; i < list.AsArray().size(); ++i) {
            const Value& e = list.AsArray()[i];
            // Numbered from 1, and used in errors until the entry's type has been read.
            std::string at = " component #" + std::to_string(i + 1);
            if (!e.IsObject()) return Fail(path, at, "expected an object, got " + e.KindName());
            const Value* t = e.Find("type");
            if (!t || !t->IsString()) return Fail(path, at, "expected \"type\": \"ComponentName\"");
            const std::string& type = t->AsString();
            if (const std::string* bad = UnknownKey(e, kComponentKeys))
                return Fail(path, Comp(type) + Key(*bad), "unknown key");
            // Checked before AddComponent so that an unregistered type gives an error naming the
            // object.
            if (!ComponentRegistry::Find(type)) return Fail(path, Comp(type), "unknown component type");
            Component* c = o.AddComponent(type);
            if (const Value* en = e.Find("enabled")) {
                if (!en->IsBool())
                    return Fail(path, Comp(type) + Key("enabled"),
                                "expected true or false, got " + en->KindName());
                c->SetEnabled(en->AsBool());
            }
            if (const Value* f = e.Find("fields"); f && !ApplyFields(*c, *f, path, type)) return false;
        }
        return true;
    }

    bool ApplyFields(Component& c, const Value& fields, const std::string& path, const std::string& type) {
        if (!fields.IsObject())
            return Fail(path, Comp(type) + Key("fields"), "expected an object, got " + fields.KindName());
        const TypeInfo& info = *c.typeInfo();
        void* self = ComponentRegistry::Self(c);
        for (auto& [k, v] : fields.AsObject()) {
            const FieldInfo* f = info.FindField(k);
            if (!f) return Fail(path, Field(type, k), "no such field");
            // The target may come later in the file, as when the first root refers to "@door" and
            // the door is the last root. All fields of this kind are therefore set after the other
            // fields, in the order they were met.
            if (f->holdsRefs) {
                deferred.push_back({&c, f, v, path, type});
                continue;
            }
            std::string err;
            if (!f->set(self, v, err)) return Fail(path, Field(type, k), err);
        }
        return true;
    }

    bool QueueChildren(Object& o, const Value& list, const std::string& path) {
        if (!list.IsArray()) return Fail(path, Key("children"), "expected an array, got " + list.KindName());
        // Added at the back, so all entries already waiting are staged before these children. The
        // path is the parent's; BuildPlain and BuildInstance append the child's name.
        for (auto& c : list.AsArray()) queue.push_back({&c, &o, path});
        return true;
    }

    // Overrides are keyed by a path inside the instance ("." is the instance itself).
    bool ApplyOverrides(Object& o, const Value& ov, const std::string& path, const std::string& tmpl) {
        if (!ov.IsObject()) return Fail(path, Key("overrides"), "expected an object, got " + ov.KindName());
        for (auto& [key, patch] : ov.AsObject()) {
            std::string at = " override " + Quoted(key);
            // Children that a patch adds are only queued at this point, so another key of the same
            // overrides cannot address them.
            Object* target = key == "." ? &o : o.transform().Find(key);
            if (!target) return Fail(path, at, "template " + Quoted(tmpl) + " has no child " + Quoted(key));
            if (!patch.IsObject()) return Fail(path, at, "expected an object, got " + patch.KindName());
            // For an instance at "Level/E1", the key "Door" is reported as "Level/E1/Door".
            std::string targetPath = key == "." ? path : path + "/" + key;
            if (const std::string* bad = UnknownKey(patch, kPatchKeys))
                return Fail(targetPath, Key(*bad), "unknown key");
            // isRoot is false even for ".", which makes no difference because "keep" is not among
            // the patch keys.
            if (!ApplyCommon(*target, patch, targetPath, false)) return false;
            if (const Value* f = patch.Find("fields"); f && !OverrideFields(*target, *f, targetPath))
                return false;
            if (const Value* c = patch.Find("components"); c && !AddComponents(*target, *c, targetPath))
                return false;
            if (const Value* ch = patch.Find("children"); ch && !QueueChildren(*target, *ch, targetPath))
                return false;
        }
        return true;
    }

    bool OverrideFields(Object& target, const Value& byType, const std::string& path) {
        if (!byType.IsObject())
            return Fail(path, Key("fields"), "expected an object, got " + byType.KindName());
        for (auto& [type, values] : byType.AsObject()) {
            // An override changes existing components only; a new one goes under the patch's
            // "components".
            Component* c = ComponentOfType(target, type);
            if (!c) return Fail(path, Comp(type), "the object has no such component");
            if (!ApplyFields(*c, values, path, type)) return false;
        }
        return true;
    }

    // "@id" becomes a reference to the object with that id; "@@text" is the plain string "@text".
    bool Resolve(Value& v, std::string& err) const {
        if (v.IsString() && !v.AsString().empty() && v.AsString()[0] == '@') {
            std::string_view s = v.AsString();
            if (s.size() > 1 && s[1] == '@') {
                // Drops the first of the two signs, so "@@home" becomes "@home".
                v = Value(s.substr(1));
                return true;
            }
            // A lone "@" looks up the empty id, which ApplyCommonKey never stores, so it is
            // refused as unknown.
            auto it = ids.find(std::string(s.substr(1)));
            if (it == ids.end()) {
                err = "no object with id " + Quoted(s.substr(1)) + " in this file";
                return false;
            }
            v = Value(RefValue::Of(it->second));
        } else if (v.IsArray()) {
            for (auto& e : v.AsArray())
                if (!Resolve(e, err)) return false;
        } else if (v.IsObject()) {
            // Only member values are resolved; keys that start with "@" stay as they are.
            for (auto& [k, e] : v.AsObject())
                if (!Resolve(e, err)) return false;
        }
        return true;
    }

    // Objects cloned from a template were already checked when its file was read, and are checked
    // again here with their overrides applied and under their new parents.
    bool CheckComponents() {
        for (auto& r : roots)
            if (Object* o = r.get(); o && !CheckComponents(*o, o->name)) return false;
        return true;
    }

    bool CheckComponents(Object& o, const std::string& path) {
        // Stops at the first problem, going through an object's components before its children, so
        // one error is reported even if several components are wrong.
        for (auto& c : o.components())
            for (ComponentCheck check : ComponentChecks())
                if (std::string problem = check(*c); !problem.empty())
                    return Fail(path, Comp(c->typeInfo() ? c->typeInfo()->name : "?"), problem);
        for (Object* child : o.transform().children())
            if (!CheckComponents(*child, ChildPath(path, child->name))) return false;
        return true;
    }

    bool ResolveDeferred() {
        for (auto& d : deferred) {
            std::string err;
            // Each value is needed once, so it is moved out and resolved in place.
            Value v = std::move(d.value);
            // set runs only if every reference inside the value was found; whichever of the two
            // fails fills err.
            if (!Resolve(v, err) || !d.field->set(ComponentRegistry::Self(*d.component), v, err))
                return Fail(d.path, Field(d.type, d.field->name), err);
        }
        deferred.clear();
        return true;
    }
};

SceneBuilder::SceneBuilder(World& world, FileKind kind, std::string name)
    : s_(std::make_unique<State>(world, kind, std::move(name))) {}

SceneBuilder::~SceneBuilder() {
    // Finds nothing to discard after TakeRoots, which empties the list of roots.
    s_->DiscardAll();
}

// One builder reads one text: the queue points into the parsed document, so a second text needs a
// new builder.
bool SceneBuilder::Parse(std::string_view text) {
    return !s_->failed && s_->ParseText(text);
}

// True means only that nothing failed; built() tells whether entries remain. For 25 entries,
// Build(10) has to be called three times.
bool SceneBuilder::Build(int maxObjects) {
    if (s_->failed || !s_->parsed) return false;
    for (int i = 0; i < maxObjects && !s_->queue.empty(); ++i) {
        // Taken off the queue before building, because BuildItem may append children to it and
        // Fail clears it.
        Item it = std::move(s_->queue.front());
        s_->queue.pop_front();
        if (!s_->BuildItem(it)) return false;
        ++s_->staged;
    }
    return true;
}

bool SceneBuilder::built() const {
    return s_->parsed && !s_->failed && s_->queue.empty();
}

float SceneBuilder::progress() const {
    // Covers a scene with an empty "objects" list, where total is 0 and the fraction below would
    // stay at 0.
    if (built()) return 1;
    // With a total of 4 and one child added by an override, staged reaches 5, and the clamp gives
    // 1 instead of 1.25.
    return s_->total > 0 ? std::min(1.0f, float(s_->staged) / float(s_->total)) : 0.0f;
}

bool SceneBuilder::Finish() {
    // The order matters: staging the rest completes the ids, resolving needs them all, and the
    // checks must see the fields with their references set.
    if (!Build(INT_MAX) || !s_->ResolveDeferred() || !s_->CheckComponents()) return false;
    s_->finished = true;
    return true;
}

bool SceneBuilder::Run(std::string_view text) {
    return Parse(text) && Finish();
}

const std::string& SceneBuilder::error() const {
    return s_->error;
}

std::vector<Object*> SceneBuilder::TakeRoots() {
    std::vector<Object*> out;
    // Empty until Finish has succeeded, so a half-built tree is never handed out.
    if (!s_->finished) return out;
    for (auto& r : s_->roots)
        if (Object* o = r.get()) out.push_back(o);
    // Ownership passes to the caller here: the destructor no longer discards these objects, and a
    // second call returns an empty list.
    s_->roots.clear();
    return out;
}

void CommitRoots(World& world, const std::vector<Object*>& roots) {
    // an Awake may remove a root that is still waiting
    std::vector<Ref<Object>> waiting(roots.begin(), roots.end());
    // The staged() test also skips a root that has been committed in the meantime, so none is
    // committed twice.
    for (auto& r : waiting)
        if (Object* o = r.get(); o && o->staged()) world.Commit(*o);
}

bool LoadSceneText(World& world, std::string_view sceneName, std::string_view text, std::string* error,
                   std::vector<Object*>* roots) {
    SceneBuilder builder(world, FileKind::Scene, std::string(sceneName));
    if (!builder.Run(text)) {
        Log::Error(builder.error());
        // On failure only error is written; roots keeps what the caller had in it.
        if (error) *error = builder.error();
        return false;
    }
    std::vector<Object*> staged = builder.TakeRoots();
    CommitRoots(world, staged);
    if (roots) *roots = std::move(staged);
    return true;
}

void AddComponentCheck(ComponentCheck check) {
    // Checks run in the order they were added and stay for the life of the program. One added
    // twice runs twice.
    ComponentChecks().push_back(check);
}

void SetLayerNameLookup(std::function<int(std::string_view)> lookup) {
    // Replaces any earlier lookup; an empty function goes back to accepting numbers only.
    LayerLookup() = std::move(lookup);
}

bool IsValidAssetName(std::string_view name) {
    // An embedded null character would end the path early in file calls that take C strings.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Splits at both kinds of slash and compares whole parts, so "a/../b" and "a\.." are refused
    // while "a..b" passes. A trailing slash leaves start equal to the size, which substr still
    // accepts and returns an empty part.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace engine
