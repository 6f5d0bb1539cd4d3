// The trace of short scripts: its events, their order, times and fields.
#include <array>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "SessionFixture.h"
#include "desktop/Screenshot.h"
#include "desktop/ScreenshotWriter.h"
#include "engine/media/Image.h"
#include "engine/core/Sprite.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/ProgressTimer.h"
#include "engine/platform/Log.h"
#include "desktop/TraceJson.h"

using namespace probe;
using desktop::Json;

namespace {

// Plays short scripts against the probe app and reads the trace back as JSON to compare events,
// order, fields and game time. Each test on this fixture calls startSession() before it runs a
// script, adds nodes or draws the scene. Screenshots are checked as pixels in memory and as PNG
// files, including files written by a worker whose results are collected on the test's own thread.
// The last tests need no session: they open a trace file, or write single events to a string and
// compare the exact text.
class TraceTest : public SessionTest {};

// The fields of an event that say what happened (not the times).
Json without(const Json& e, std::initializer_list<const char*> keys) {
    // Works on a copy, so the caller's event keeps its fields. Erasing a key that is absent does
    // nothing.
    Json copy = e;
    for (const char* k : keys) copy.erase(k);
    return copy;
}

TEST_F(TraceTest, ShortScriptGivesItsExpectedEvents) {
    startSession();
    run(R"(tap 50 480
wait 0.5
tap 600 480
wait 1
background
foreground
)");
    std::vector<Json> got;
    // Times are taken out so that whole events can be compared for equality; selected times are
    // checked separately below.
    for (const auto& e : events()) got.push_back(without(e, {"t"}));
    // Order counts as much as content: the new scene's "screen" event comes before the "replace"
    // that switches to it, and music is paused and resumed before the sounds.
    const std::vector<Json> expected = {
        Json::parse(R"({"ev":"screen","name":"ProbeScene"})"),
        Json::parse(R"({"ev":"sound","op":"play","file":"sounds/probe.mp3","loop":true,"id":1})"),
        Json::parse(R"({"ev":"sound","op":"stop-all"})"),
        Json::parse(R"({"ev":"host","class":"com/mossbell/plume/NestlingAndroidUpdate","method":"SendAnalyticsInfo","args":["Probe_Tap"]})"),
        Json::parse(R"j({"ev":"log","msg":"host: SendAnalyticsInfo(\"Probe_Tap\")"})j"),
        Json::parse(R"({"ev":"setting","key":"probed","value":true})"),
        Json::parse(R"({"ev":"setting","op":"flush","ok":true})"),
        Json::parse(R"({"ev":"log","msg":"probe: leaving"})"),
        Json::parse(R"({"ev":"screen","name":"ProbeScene"})"),
        Json::parse(R"({"ev":"replace","to":"ProbeScene","transition":"slide-in-left","duration":1.0})"),
        Json::parse(R"({"ev":"music","op":"pause"})"),
        Json::parse(R"({"ev":"sound","op":"pause-all"})"),
        Json::parse(R"({"ev":"music","op":"resume"})"),
        Json::parse(R"({"ev":"sound","op":"resume-all"})"),
    };
    // Fatal, because the loop indexes `expected` by the size of `got`.
    ASSERT_EQ(got.size(), expected.size()) << traceText.str();
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "event " << i;

    const auto all = events();
    // Game seconds: launch at 0, the first tap's down at tick 0, the second tap
    // delivered on tick 32 (2 + 30 ticks later), the background after 60 more.
    EXPECT_EQ(all[0]["t"], 0.0);
    EXPECT_EQ(all[1]["t"], 0.0);
    // 32/60 has no finite decimal form, so the expected value goes through traceNumber too instead
    // of being compared as the raw quotient.
    EXPECT_EQ(all[2]["t"], desktop::traceNumber(32 / 60.0));
    // The second tap takes ticks 32 and 33 and the one-second wait takes 60 more: 32 + 2 + 60 =
    // 94.
    EXPECT_EQ(all[10]["t"], desktop::traceNumber(94 / 60.0));
    // "t" and "ev" lead every line.
    const std::string first = traceText.str().substr(0, traceText.str().find('\n'));
    // Checked on the raw line, because a comparison of parsed objects would not show where the
    // keys stand in the text.
    EXPECT_EQ(first.rfind(R"({"t":0.0,"ev":"screen")", 0), 0u) << first;
}

TEST_F(TraceTest, DumpWritesTheNodeTreeInDrawingOrder) {
    startSession({320, 480});
    run("dump first look");
    const auto all = events();
    // The dump is the script's only command, so its event has to be the last one; the checks below
    // depend on that.
    ASSERT_EQ(all.back()["ev"], "tree");
    const Json& tree = all.back();
    EXPECT_EQ(tree["label"], "first look");
    const Json& scene = tree["root"];
    EXPECT_EQ(scene["kind"], "Scene");
    const Json& layer = scene["children"].at(0);
    EXPECT_EQ(layer["kind"], "Layer");
    EXPECT_EQ(layer["name"], "ProbeScene");
    const Json& box = layer["children"].at(0);
    // These keys must be there even when they hold nothing, as "picture" does for this box, so a
    // reader of the trace need not test for them.
    for (const char* key : {"kind", "name", "picture", "x", "y", "wx", "wy", "ax", "ay", "sx", "sy", "rot", "opacity",
                            "color", "visible", "z", "tag", "flipX", "flipY", "w", "h", "actions", "children"})
        EXPECT_TRUE(box.contains(key)) << key;
    EXPECT_EQ(box["kind"], "Sprite");
    EXPECT_TRUE(box["picture"].is_null());  // a blank sprite names no picture
    // The view is only 320 x 480, yet the box stands at 320, 480: the dump gives the game's own
    // coordinates, not view pixels.
    EXPECT_EQ(box["x"], 320.0);
    EXPECT_EQ(box["wy"], 480.0);
    EXPECT_EQ(box["tag"], 7);
    EXPECT_EQ(box["z"], 2);
    EXPECT_EQ(box["color"], Json::parse("[255,0,0]"));
    EXPECT_EQ(box["w"], 100.0);
}

TEST_F(TraceTest, DumpShowsWhatEachKindOfNodeHolds) {
    startSession();
    // The nodes below are added to the live scene's first child, so the session must already be
    // running.
    engine::Node* layer = engine::Director::instance().runningScene()->children().at(0);
    const engine::LogCapture quiet;  // the missing files each log a line
    auto* label = engine::Label::createWithBMFont("fonts/none.fnt", "Hello");
    // The probe's box has z 2. The values 3 to 6 place the new nodes after it, which is why they
    // are found at indexes 1 to 4.
    layer->addChild(label, 3);
    auto* timer = engine::ProgressTimer::create(engine::Sprite::createEmpty());
    // 42.5 is exact in binary, so it survives the step from float to double and can be compared
    // for equality.
    timer->setPercentage(42.5f);
    layer->addChild(timer, 4);
    auto* particles = engine::ParticleSystem::create("particles/none.plist");
    layer->addChild(particles, 5);
    layer->addChild(engine::Sprite::create("pictures/missing.png"), 6);
    run("dump kinds");
    const auto all = events();
    const Json& nodes = all.back()["root"]["children"][0]["children"];
    // The probe's box plus the four nodes added here. It is fatal because indexing a constant JSON
    // array past its end is undefined.
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[1]["kind"], "Label");
    EXPECT_EQ(nodes[1]["text"], "Hello");
    EXPECT_EQ(nodes[2]["kind"], "ProgressTimer");
    EXPECT_EQ(nodes[2]["percent"], 42.5);
    EXPECT_EQ(nodes[3]["kind"], "Particles");
    EXPECT_EQ(nodes[3]["file"], "particles/none.plist");
    EXPECT_TRUE(nodes[3].contains("active"));
    // A picture that could not be loaded still names its file, with "missing" set beside it.
    EXPECT_EQ(nodes[4]["picture"], "pictures/missing.png");
    EXPECT_EQ(nodes[4]["missing"], true);
}

TEST_F(TraceTest, ScreenshotIsAPngOfTheViewSize) {
    startSession({320, 480});
    // The second name lies in a subfolder that this test does not create.
    run("screenshot probe.png\nscreenshot sub/second.png");
    const auto file = dir / "shots" / "probe.png";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // 24 bytes reach to the end of the height: an 8-byte signature with "PNG" at 1 to 3, the chunk
    // length at 8, its type at 12, the width at 16 and the height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 12), 4), "IHDR");
    // PNG stores numbers with the highest byte first: 320 is the bytes 0, 0, 1, 64, or 256 + 64.
    // The header is unsigned so that bytes above 127 do not turn negative.
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 320);
    EXPECT_EQ(be32(20), 480);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "sub" / "second.png"));
    const auto all = events();
    // With fewer than two events the unsigned subtraction below would wrap round.
    ASSERT_GE(all.size(), 2u);
    // The last event belongs to the second screenshot, so the first one's is next to last.
    EXPECT_EQ(all[all.size() - 2]["ev"], "screenshot");
    EXPECT_EQ(all[all.size() - 2]["file"], file.string());
}

// A long run writes every sound call to the trace; the session's own record
// of them stays small.
TEST_F(TraceTest, EverySoundCallIsTracedWhileTheRecordStaysBounded) {
    startSession();
    std::string script;
    for (int i = 0; i < 3000; ++i) script += "tap 50 480\n";
    run(script);
    int traced = 0;
    // The "op" field is read only once the event is known to be a sound, since other events may
    // lack it and looking up an absent key in a constant object is undefined.
    for (const auto& e : events()) traced += e["ev"] == "sound" && e["op"] == "play";
    EXPECT_EQ(traced, 3000);
    // With 3000 calls made, a record of at most 1000 must have let go of at least 2000.
    EXPECT_LE(session->recordedAudio().events().size(), 1000u);
    EXPECT_EQ(session->recordedAudio().events().back().op, engine::RecordingAudio::Op::PlayEffect);
}

TEST_F(TraceTest, ScreenshotShowsTheScene) {
    startSession({64, 96});
    const auto rgba = desktop::renderScene({64, 96});
    // The probe's red box covers the centre; the corners stay black.
    auto pixel = [&](int x, int y) {
        // Four bytes per pixel in rows of 64: the centre (32, 48) starts at (48 * 64 + 32) * 4 =
        // 12416.
        const size_t i = (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    EXPECT_EQ(pixel(32, 48), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(1, 1), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace

namespace {

// Window play's screenshots: drawn at once, written by a worker, each a new
// file (never one that is there) that appears whole; a folder that cannot
// take the file reports it when the result is picked up on the game thread.
TEST_F(TraceTest, ScreenshotsWrittenOffTheGameThreadAreNewWholeFiles) {
    startSession({64, 96});
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    // Declared outside the block so that the results outlive the writer.
    std::vector<desktop::ScreenshotWriter::Done> done;
    {
        desktop::ScreenshotWriter writer;
        const auto shots = dir / "shots";
        ASSERT_TRUE(writer.save(shots, "one", {64, 96}));
        // True only means the job was taken. That the folder cannot be used shows later, in this
        // job's result.
        ASSERT_TRUE(writer.save(dir / "blocker", "two", {64, 96}));
        ASSERT_TRUE(writer.save(shots, "one", {32, 48}));
        // An empty size is turned down at once and leaves no result, which is why three are
        // expected and not four.
        EXPECT_FALSE(writer.save(shots, "none", {0, 96}));
        // Must come before the poll: it waits for the worker, without which some results might not
        // be there yet.
        writer.finish();
        writer.poll([&](const desktop::ScreenshotWriter::Done& d) { done.push_back(d); });
    }
    ASSERT_EQ(done.size(), 3u);
    EXPECT_TRUE(done[0].ok);
    EXPECT_EQ(done[0].file, dir / "shots" / "one.png");
    EXPECT_FALSE(done[1].ok);
    EXPECT_NE(done[1].error.find("blocker"), std::string::npos) << done[1].error;
    EXPECT_TRUE(done[2].ok);
    // The second "one" finds the name taken and gets a number; its different size shows below
    // which picture went where.
    EXPECT_EQ(done[2].file, dir / "shots" / "one-2.png");
    for (auto [name, w, h] : {std::tuple{"one.png", 64, 96}, std::tuple{"one-2.png", 32, 48}}) {
        std::ifstream in(dir / "shots" / name, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Decoding the whole file, not just its header, also shows that the picture data is
        // complete.
        const auto picture = engine::decodeImage(bytes);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->width, w);
        EXPECT_EQ(picture->height, h);
        // The probe's red box at the centre.
        const size_t centre = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
        // The centre's red and green bytes. For 64 x 96 the offset is 12416; for 32 x 48 it is (24
        // * 32 + 16) * 4 = 3136.
        EXPECT_EQ(picture->rgba[centre], 255);
        EXPECT_EQ(picture->rgba[centre + 1], 0);
    }
    // Exactly the two pictures: no temporary file stays behind, and the failed and refused saves
    // put nothing here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "shots"), {}), 2);
}

TEST(TraceFile, ThatCannotBeCreatedSaysWhy) {
    const TempDir d;
    // Two different causes: the first target is itself a folder, the second lies in a folder that
    // does not exist and is not created for it.
    for (const auto& [target, cause] : {std::pair{d.path().string(), "Is a directory"},
                                        std::pair{(d / "no" / "t.jsonl").string(), "No such file or directory"}}) {
        std::string error;
        EXPECT_FALSE(desktop::Trace::open(target, &error));
        EXPECT_EQ(error, "cannot create the trace file " + target + ": " + cause);
    }
}

// The text of each kind of field value: whole numbers stay whole, decimals keep their
// point, text is escaped, bad UTF-8 is replaced, and a name given again keeps its place.
TEST(TraceLine, WritesEachKindOfValueAsItsJsonText) {
    using desktop::TraceFields;
    using desktop::TraceValue;
    // Each text is what follows the "ev" field, so it starts with a comma, or is empty when there
    // are no fields. The float 0.2f is slightly more than 0.2 as a double, and traceNumber brings
    // it back to 0.2, while 0.5f is exact and needs no help. The byte 0xFF is not valid UTF-8 and
    // becomes EF BF BD, the replacement character. For the repeated "a" the last value wins in the
    // first position.
    const std::vector<std::pair<TraceFields, std::string>> cases = {
        {{}, ""},
        {{{"i", -3}, {"u", 7u}, {"big", std::uint64_t{18446744073709551615u}}},
         R"(,"i":-3,"u":7,"big":18446744073709551615)"},
        {{{"d", 1.0}, {"f", desktop::traceNumber(0.2f)}, {"raw", 0.5f}}, R"(,"d":1.0,"f":0.2,"raw":0.5)"},
        {{{"yes", true}, {"no", false}, {"none", nullptr}}, R"(,"yes":true,"no":false,"none":null)"},
        {{{"s", "a\"b\\c\n\x01"}, {"bad", std::string("x\xff")}, {"utf8", "b\xc3\xa9"}},
         ",\"s\":\"a\\\"b\\\\c\\n\\u0001\",\"bad\":\"x\xef\xbf\xbd\",\"utf8\":\"b\xc3\xa9\""},
        {{{"list", TraceValue::List{1, "two", TraceValue::List{}, TraceFields{{"k", 2.5}}}}, {"empty", TraceFields{}}},
         R"(,"list":[1,"two",[],{"k":2.5}],"empty":{})"},
        {{{"a", 1}, {"b", 2}, {"a", 3}}, R"(,"a":3,"b":2)"},
    };
    for (const auto& [fields, text] : cases) {
        std::ostringstream out;
        desktop::Trace trace(out);
        // A fixed clock makes the whole line predictable, and 1.25 is exact in binary.
        trace.setClock([] { return 1.25; });
        trace.event("e", fields);
        EXPECT_EQ(out.str(), R"({"t":1.25,"ev":"e")" + text + "}\n");
    }
}

}  // namespace
