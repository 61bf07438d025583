/*
 * Checks how sprites, menu items and atlas frames get their sizes and image files from what lies
 * on disk. The tests write small files into a temporary folder, point Files at it, then go through
 * Sprite, the menu items, SpriteFrameCache or imagePixelSize() and compare the results. The images
 * are little more than headers, since the checks need just their pixel sizes. Files and
 * SpriteFrameCache are shared instances, so the resource root has to be set before anything is
 * loaded, and frames stay in the cache until it is emptied.
 */
#include <chrono>

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempDir;

namespace {

// The first frame is rotated and trimmed from 64 by 64 to 60 by 58; the second is neither and has
// an escaped name. One test cuts this text after 300 characters, within the first frame's entry,
// so keep that point there when changing the beginning.
const char* kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>chip_5.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{60,58}}</string>
            <key>offset</key><string>{1,-1}</string>
            <key>rotated</key><true/>
            <key>sourceColorRect</key><string>{{3,2},{60,58}}</string>
            <key>sourceSize</key><string>{64,64}</string>
        </dict>
        <!-- a frame without trimming -->
        <key>card &amp; back.png</key>
        <dict>
            <key>frame</key><string>{{100,0},{80,120}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{80,120}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>chips.png</string>
        <key>size</key><string>{256,256}</string>
    </dict>
</dict>
</plist>)";

// The same facts under other key names, with an alias. It names two texture files that differ, so
// a reader that takes the wrong one is noticed.
const char* kFormat3 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>button.png</key><dict>
    <key>aliases</key><array><string>button_alias.png</string></array>
    <key>spriteOffset</key><string>{0,2}</string>
    <key>spriteSize</key><string>{30,40}</string>
    <key>spriteSourceSize</key><string>{32,44}</string>
    <key>textureRect</key><string>{{10,20},{30,40}}</string>
    <key>textureRotated</key><false/>
  </dict>
</dict>
<key>metadata</key><dict>
  <key>format</key><integer>3</integer>
  <key>realTextureFileName</key><string>ui.png</string>
  <key>textureFileName</key><string>ui_old.png</string>
</dict>
</dict></plist>)";

}  // namespace

TEST_F(EngineTest, ASpritesContentSizeIsItsImagePixelsOverTheContentScaleFactor) {
    TempDir dir;
    dir.write("img/ball.png", enginetest::pngHeader(200, 100));
    dir.write("atlas.png", enginetest::pngHeader(256, 256));
    dir.write("atlas.plist", kFormat2);
    Files::instance().setResourceRoot(dir.path());
    Files::instance().setSearchPaths({"img"});
    struct Case {
        Size frame;
        // Divided by the frame's height, this gives the factor: 768 / 1536 = 0.5 and 640 / 800 =
        // 0.8. The 200 pixel wide image then measures 400 and 250 units.
        float designHeight;  // 768 for a tablet, 640 for a phone
        float factor;
    };
    for (const Case& c :
         {Case{{1024, 768}, 768, 1.f}, Case{{2048, 1536}, 768, 0.5f}, Case{{1280, 800}, 640, 0.8f}}) {
        Director& d = Director::instance();
        // Clears the Director for the next view. The factor is set after the view, from the height
        // of that view.
        d.reset();
        d.setView(std::make_unique<View>("t", c.frame));
        d.setContentScaleFactor(c.designHeight / c.frame.height);
        ASSERT_FLOAT_EQ(d.getContentScaleFactor(), c.factor);
        Sprite* s = Sprite::create("ball.png");
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->getContentSize().width, 200 / c.factor) << c.frame.height;
        EXPECT_FLOAT_EQ(s->getContentSize().height, 100 / c.factor) << c.frame.height;
        // An atlas frame measures its untrimmed size.
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.plist"));
        Sprite* f = Sprite::createWithSpriteFrameName("chip_5.png");
        ASSERT_NE(f, nullptr);
        // The atlas holds 60 by 58 pixels of this frame, but its size comes from the 64 by 64
        // before trimming: 64 / 0.8 = 80 in the last case.
        EXPECT_FLOAT_EQ(f->getContentSize().width, 64 / c.factor);
        EXPECT_FLOAT_EQ(f->getContentSize().height, 64 / c.factor);
    }
}

TEST_F(EngineTest, AnAtlasIsReadFromAPropertyListFile) {
    TempDir dir;
    dir.write("atlases/chips.png", enginetest::pngHeader(256, 256));
    dir.write("atlases/chips.plist", kFormat2);
    dir.write("ui.png", enginetest::pngHeader(64, 64));
    dir.write("ui.plist", kFormat3);
    Files::instance().setResourceRoot(dir.path());
    Files::instance().setSearchPaths({"atlases"});
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("chips.plist"));
    const SpriteFrame* chip = cache.getSpriteFrameByName("chip_5.png");
    ASSERT_NE(chip, nullptr);
    EXPECT_FLOAT_EQ(chip->rect.minX(), 2);
    EXPECT_FLOAT_EQ(chip->rect.minY(), 4);
    // The size stays as the file gives it even though the frame is rotated; swapping width and
    // height is left to whoever reads the flag.
    EXPECT_EQ(chip->rect.size, Size(60, 58));
    EXPECT_TRUE(chip->rotated);
    EXPECT_EQ(chip->offset, Vec2(1, -1));
    EXPECT_EQ(chip->originalSize, Size(64, 64));
    // The property list gives a bare file name, which is resolved against the list's own folder
    // and not the resource root.
    EXPECT_EQ(chip->textureFile, dir.file("atlases/chips.png"));  // next to the property list
    const SpriteFrame* card = cache.getSpriteFrameByName("card & back.png");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->rotated);

    ASSERT_TRUE(cache.addSpriteFramesWithFile("ui.plist"));
    const SpriteFrame* button = cache.getSpriteFrameByName("button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect.size, Size(30, 40));
    EXPECT_EQ(button->offset, Vec2(0, 2));
    EXPECT_EQ(button->originalSize, Size(32, 44));
    // realTextureFileName wins over textureFileName when the atlas has both.
    EXPECT_EQ(button->textureFile, dir.file("ui.png"));
    // An alias can be looked up like the frame's own name.
    EXPECT_NE(cache.getSpriteFrameByName("button_alias.png"), nullptr);

    // Adding an atlas again changes nothing.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("chips.plist"));
    EXPECT_TRUE(cache.hasAtlas("chips.plist"));
    // The pointer is the same as before, so a second load does not replace frames that callers may
    // still point to.
    EXPECT_EQ(cache.getSpriteFrameByName("chip_5.png"), chip);

    Sprite* s = Sprite::createWithSpriteFrameName("chip_5.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getFrameName(), "chip_5.png");
    EXPECT_EQ(s->getTexturePath(), chip->textureFile);
    EXPECT_TRUE(s->setSpriteFrame("button.png"));
    EXPECT_EQ(s->getContentSize(), Size(32, 44));
    // An unknown name is refused and leaves the sprite with the frame it had.
    EXPECT_FALSE(s->setSpriteFrame("nope.png"));
    EXPECT_EQ(s->getFrameName(), "button.png");
}

TEST_F(EngineTest, MissingOrMalformedArtGivesNullAndALogLine) {
    TempDir dir;
    // The key "a" has no value after it, so the pairs in the dictionary do not match up.
    dir.write("broken.plist", "<plist><dict><key>frames</key><dict><key>a</key></dict></dict></plist>");
    dir.write("truncated.plist", std::string(kFormat2).substr(0, 300));
    // The rectangle has its origin but no size.
    dir.write("badrect.plist",
              "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{1,2}}</string>"
              "</dict></dict></dict></plist>");
    // The name ends in .png but the content does not start like one, so the type has to be found
    // from the bytes.
    dir.write("notimage.png", "GIF89a not a png");
    Files::instance().setResourceRoot(dir.path());
    auto& cache = SpriteFrameCache::instance();
    for (const char* bad : {"missing.plist", "broken.plist", "truncated.plist", "badrect.plist"}) {
        clearLog();
        EXPECT_FALSE(cache.addSpriteFramesWithFile(bad)) << bad;
        EXPECT_FALSE(logLines().empty()) << bad;
        // A refused atlas is not marked as loaded, so a later attempt would read the file again.
        EXPECT_FALSE(cache.hasAtlas(bad));
    }
    clearLog();
    EXPECT_EQ(Sprite::createWithSpriteFrameName("never.png"), nullptr);
    EXPECT_TRUE(logHas("never.png"));
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_TRUE(logHas("absent.png"));
    EXPECT_EQ(Sprite::create("notimage.png"), nullptr);
    // An item without its images is not created at all, so callers have to check for null as they
    // do with a sprite.
    EXPECT_EQ(ImageMenuItem::create("absent.png", "absent.png", nullptr), nullptr);
}

// Markup an atlas may carry around and inside its entries, and the faults in it that refuse the atlas.
TEST_F(EngineTest, AnAtlasReadsTheMarkupAroundAndInsideItsEntriesAndRefusesItsFaults) {
    const std::string frame = "<dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>";
    const auto atlas = [](const std::string& frames) {
        return "<plist><dict><key>frames</key><dict>" + frames + "</dict></dict></plist>";
    };
    // Leaves the frame's dictionary open after the key "deep", so a case can add its own value
    // there and must close the dictionary itself.
    std::string nested =
        "<key>a.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string><key>deep</key>";
    // The plist, its dictionary, the frames dictionary and the entry take depths 0 to 3, and the
    // arrays 4 to 63. A string inside them sits at 64 and is accepted; one more array puts it at
    // 65 and the atlas is refused.
    for (int i = 0; i < 60; ++i) nested += "<array>";  // the innermost at depth 63, the plist at 0
    const std::string closers = [] {
        std::string c;
        for (int i = 0; i < 60; ++i) c += "</array>";
        return c;
    }();
    struct Case {
        const char* what;
        std::string plist;
        const char* frame;  // the frame it gives, or nullptr when the atlas is refused
        Rect rect;
    };
    // Character data is joined from its pieces, with the spaces inside CDATA kept: "a & b", " <c>
    // " and "AB.png" give "a & b <c> AB.png". An element inside a key adds nothing to it, but one
    // inside a string refuses the atlas. The frames named n.png give their rectangle as four
    // separate numbers, such as 3 and .5 joined to 3.5. Text between entries is ignored when well
    // formed, yet an unknown entity there is still a fault.
    const Case cases[] = {
        {"declaration, DOCTYPE, comments, instructions, CDATA and stray text between entries",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [ <!ELEMENT plist ANY> ]>\n<plist version=\"1.0\"> stray\n"
         "<dict>\n <!-- c --> <key>frames</key> text <?pi x?>\n <dict>\n  <key>a.png</key> <![CDATA[ x ]]>\n"
         "  <dict a=\">\" b='/'><key>frame</key>\n<string>{{1,2},{3,4}}</string></dict>\n </dict>\n</dict>\n"
         "</plist>\n<!-- after -->\n",
         "a.png", Rect(1, 2, 3, 4)},
        {"a key of entities, references and CDATA",
         atlas("<key>a &amp; b<![CDATA[ <c> ]]>&#x41;&#66;.png</key>" + frame), "a & b <c> AB.png",
         Rect(1, 2, 3, 4)},
        {"a key's text around an element inside it", atlas("<key>a<note/>b.png</key>" + frame), "ab.png",
         Rect(1, 2, 3, 4)},
        {"numbers with spaces, references and CDATA",
         atlas("<key>n.png</key><dict><key>x</key><integer> 1 </integer><key>y</key><integer>&#50;</integer>"
               "<key>width</key><real><![CDATA[3]]>.5</real><key>height</key><real>\n4e0\n</real></dict>"),
         "n.png", Rect(1, 2, 3.5f, 4)},
        {"nesting to the depth limit", atlas(nested + "<string/>" + closers + "</dict>"), "a.png",
         Rect(1, 2, 3, 4)},
        {"nesting past the depth limit",
         atlas(nested + "<array><string/></array>" + closers + "</dict>"),
         nullptr,
         {}},
        {"a string holding an element",
         atlas("<key>a.png</key><dict><key>frame</key><string>{{1,2},{3,4}}<b/></string></dict>"),
         nullptr,
         {}},
        {"a value where a key belongs", atlas("<string>a.png</string>" + frame), nullptr, {}},
        {"an element that is no value", atlas("<key>a.png</key><frame/>"), nullptr, {}},
        {"an integer with more than digits",
         atlas("<key>n.png</key><dict><key>x</key><integer>1x</integer><key>y</key><integer>2</integer>"
               "<key>width</key><integer>3</integer><key>height</key><integer>4</integer></dict>"),
         nullptr,
         {}},
        {"two values in the plist",
         "<plist><dict><key>frames</key><dict/></dict><dict/></plist>",
         nullptr,
         {}},
        {"an unknown entity in text between entries",
         atlas(" &bogus; <key>a.png</key>" + frame),
         nullptr,
         {}},
        {"an unterminated CDATA between entries",
         atlas("<key>a.png</key>" + frame + "<![CDATA[ x"),
         nullptr,
         {}},
        {"an unterminated comment between entries", atlas("<!-- <key>a.png</key>" + frame), nullptr, {}},
        {"a closing tag of another element", atlas("<key>a.png</key>" + frame + "</array>"), nullptr, {}},
    };
    TempDir dir;
    Files::instance().setResourceRoot(dir.path());
    auto& cache = SpriteFrameCache::instance();
    int n = 0;
    for (const Case& c : cases) {
        // Several cases use the name "a.png", so a frame left from an earlier one could hide a
        // failed load.
        cache.removeAll();
        const std::string name = "case" + std::to_string(n++) + ".plist";
        dir.write(name, c.plist);
        ASSERT_EQ(cache.addSpriteFramesWithFile(name), c.frame != nullptr) << c.what;
        // A refused atlas has no frame to look up.
        if (!c.frame) continue;
        const SpriteFrame* f = cache.getSpriteFrameByName(c.frame);
        ASSERT_NE(f, nullptr) << c.what;
        EXPECT_EQ(f->rect.origin, c.rect.origin) << c.what;
        EXPECT_EQ(f->rect.size, c.rect.size) << c.what;
    }
    // The folder is about to be deleted, so no frame that names a file in it is left in the shared
    // cache.
    cache.removeAll();
}

TEST_F(EngineTest, ImageSizesAreReadFromPngAndJpegHeaders) {
    TempDir dir;
    dir.write("a.png", enginetest::pngHeader(123, 45));
    // SOI, an APP0 segment to skip, then a baseline frame header: 480 tall, 640 wide.
    std::string jpg = "\xFF\xD8";
    // The length is given because the bytes contain zeros, at which a plain literal would be cut
    // off.
    jpg += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    jpg += std::string("\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    dir.write("b.jpg", jpg);
    // The first two parts take 2 + 18 = 20 bytes, so 24 leaves four bytes of the frame header and
    // ends before the size can be read.
    dir.write("c.jpg", jpg.substr(0, 24));
    EXPECT_EQ(imagePixelSize(dir.file("a.png")), Size(123, 45));
    EXPECT_EQ(imagePixelSize(dir.file("b.jpg")), Size(640, 480));
    EXPECT_EQ(imagePixelSize(dir.file("c.jpg")), std::nullopt);
    // A missing file gives the same empty result as a damaged one, so callers cannot tell them
    // apart by it.
    EXPECT_EQ(imagePixelSize(dir.file("none.png")), std::nullopt);
}

TEST_F(EngineTest, anImageRewrittenInPlaceReadsItsNewSize) {
    TempDir dir;
    const std::string path = dir.file("a.png");
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        Size size;
        // The second case sets the time back by an hour, so looking for a newer time would miss
        // that rewrite. In the last two the files are written one right after the other and may
        // carry the same time, so a recent time cannot prove that a kept size still holds.
        fs::file_time_type::duration age;  // how long before now the file was last written
    };
    // Files older than a few seconds have their sizes kept; each rewrite must still be seen.
    for (const Case& c : {
             Case{"old", {10, 20}, std::chrono::hours(2)},
             Case{"rewritten, older still", {30, 40}, std::chrono::hours(3)},
             Case{"rewritten, just now", {50, 60}, {}},
             Case{"rewritten within the clock's grain", {70, 80}, {}},
         }) {
        SCOPED_TRACE(c.name);
        dir.write("a.png", enginetest::pngHeader(static_cast<uint32_t>(c.size.width),
                                                 static_cast<uint32_t>(c.size.height)));
        // An age of zero leaves the file with the time that writing it has just given it.
        if (c.age != fs::file_time_type::duration{})
            fs::last_write_time(path, fs::file_time_type::clock::now() - c.age);
        EXPECT_EQ(imagePixelSize(path), c.size);
        // The second read may be answered from a kept size and must agree with the first.
        EXPECT_EQ(imagePixelSize(path), c.size);
    }
    fs::remove(path);
    // A size kept from before must not be returned for a file that has gone.
    EXPECT_EQ(imagePixelSize(path), std::nullopt);
}

TEST_F(EngineTest, AFrameShowsItsLanguageCopyWhenTheAtlasHasOne) {
    // "deal.png" has French and Japanese copies of another size; "chip.png" has none.
    auto frame = [](const std::string& name, int w) {
        // The frames differ in width alone, so the width tells which copy was found; their
        // rectangles may overlap because no pixels are read.
        return "<key>" + name + "</key><dict><key>frame</key><string>{{0,0},{" + std::to_string(w) +
               ",10}}</string></dict>";
    };
    TempDir dir;
    dir.write("lang.png", enginetest::pngHeader(64, 64));
    dir.write("lang.plist", "<plist><dict><key>frames</key><dict>" + frame("deal.png", 20) +
                                frame("fr_deal.png", 30) + frame("jp_deal.png", 40) + frame("chip.png", 50) +
                                "</dict></dict></plist>");
    Files::instance().setResourceRoot(dir.path());
    auto& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("lang.plist"));
    struct Case {
        const char* prefix;
        const char* name;
        float width;  // of the frame shown
    };
    // The prefix goes in front of the name asked for, and the plain name is used if that frame is
    // absent. With "jp_", "fr_deal.png" would need "jp_fr_deal.png", which does not exist, so the
    // French frame of width 30 is shown.
    for (const Case& c :
         {Case{"", "deal.png", 20}, Case{"fr_", "deal.png", 30}, Case{"jp_", "deal.png", 40},
          Case{"ru_", "deal.png", 20}, Case{"fr_", "chip.png", 50}, Case{"fr_", "fr_deal.png", 30},
          Case{"jp_", "fr_deal.png", 30}, Case{"", "fr_deal.png", 30}}) {
        // The atlas is loaded once, before the loop, so the choice of copy is made at each lookup
        // and not while loading.
        cache.setLanguagePrefix(c.prefix);
        const std::string at = std::string(c.prefix) + " " + c.name;
        const SpriteFrame* f = cache.getSpriteFrameByName(c.name);
        ASSERT_NE(f, nullptr) << at;
        EXPECT_EQ(f->rect.size.width, c.width) << at;
        // A sprite and a menu item made from the frame keep the name they were asked for.
        Sprite* s = Sprite::createWithSpriteFrameName(c.name);
        ASSERT_NE(s, nullptr) << at;
        EXPECT_EQ(s->getContentSize().width, c.width) << at;
        // The sprite reports the plain name although it may show "fr_deal.png", so code that
        // compares frame names works in each language.
        EXPECT_EQ(s->getFrameName(), c.name) << at;
        SpriteMenuItem* item = SpriteMenuItem::create(s, Sprite::createWithSpriteFrameName(c.name), nullptr);
        ASSERT_NE(item, nullptr) << at;
        EXPECT_EQ(item->getContentSize().width, c.width) << at;
    }
    // A frame no atlas has stays missing, with the name that was asked for in the log.
    cache.setLanguagePrefix("fr_");
    // The plain name is logged rather than the prefixed one that is tried as well.
    EXPECT_EQ(cache.getSpriteFrameByName("nope.png"), nullptr);
    EXPECT_TRUE(logHas("frame not found: nope.png"));
    // The prefix outlives the atlases: the next atlas loaded picks its copies too.
    cache.removeAll();
    EXPECT_EQ(cache.languagePrefix(), "fr_");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("lang.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("deal.png")->rect.size.width, 30);
}

TEST_F(EngineTest, AnImageFileShowsItsLanguageCopyWhenOneShips) {
    TempDir dir;
    dir.write("img/play.png", enginetest::pngHeader(20, 10));
    dir.write("img/fr_play.png", enginetest::pngHeader(30, 10));
    dir.write("art/menu/store.png", enginetest::pngHeader(40, 10));
    dir.write("art/menu/jp_store.png", enginetest::pngHeader(50, 10));
    dir.write("close.png", enginetest::pngHeader(60, 10));
    Files::instance().setResourceRoot(dir.path());
    Files::instance().setSearchPaths({"img"});
    struct Case {
        const char* prefix;
        const char* file;
        const char* shown;  // under the resource folder
    };
    // The prefix goes in front of the file name and not the whole path, so "jp_" with
    // "art/menu/store.png" looks for "art/menu/jp_store.png". Where no such copy exists, as with
    // "fr_" and "close.png", the plain file is shown.
    for (const Case& c :
         {Case{"", "play.png", "img/play.png"}, Case{"fr_", "play.png", "img/fr_play.png"},
          Case{"jp_", "play.png", "img/play.png"}, Case{"fr_", "fr_play.png", "img/fr_play.png"},
          Case{"jp_", "art/menu/store.png", "art/menu/jp_store.png"},
          Case{"fr_", "art/menu/store.png", "art/menu/store.png"}, Case{"fr_", "close.png", "close.png"}}) {
        SpriteFrameCache::instance().setLanguagePrefix(c.prefix);
        const std::string at = std::string(c.prefix) + " " + c.file;
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(s, nullptr) << at;
        // The texture path names the file that is really shown, while the file name below stays
        // the one asked for.
        EXPECT_EQ(s->getTexturePath(), dir.file(c.shown)) << at;
        EXPECT_EQ(s->getFileName(), c.file) << at;
        ImageMenuItem* item = ImageMenuItem::create(c.file, c.file, nullptr);
        ASSERT_NE(item, nullptr) << at;
        EXPECT_EQ(item->getNormalImage()->getTexturePath(), dir.file(c.shown)) << at;
    }
}

TEST_F(EngineTest, ASpriteMenuItemShowsOneImageForItsState) {
    TempDir dir;
    dir.write("n.png", enginetest::pngHeader(80, 40));
    dir.write("s.png", enginetest::pngHeader(80, 40));
    dir.write("d.png", enginetest::pngHeader(80, 40));
    Files::instance().setResourceRoot(dir.path());
    int taps = 0;
    // The item passes itself to the call-back as the sender. The count is kept in a local that
    // outlives the calls.
    ImageMenuItem* item = ImageMenuItem::create("n.png", "s.png", "d.png", [&](MenuItem* sender) {
        EXPECT_NE(sender, nullptr);
        ++taps;
    });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(80, 40));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The item becomes the parent of its images, and their anchor at (0, 0) lines each one up with
    // the item's lower left corner, whatever the item's own anchor is.
    EXPECT_EQ(item->getNormalImage()->getParent(), item);
    EXPECT_EQ(item->getNormalImage()->getAnchorPoint(), Vec2(0, 0));
    // Adds one letter for each visible image, so two images shown at once would give "ns", for
    // example, and fail a comparison with a single letter.
    auto shown = [&] {
        std::string s;
        if (item->getNormalImage()->isVisible()) s += "n";
        if (item->getSelectedImage()->isVisible()) s += "s";
        if (item->getDisabledImage()->isVisible()) s += "d";
        return s;
    };
    EXPECT_EQ(shown(), "n");
    item->selected();
    EXPECT_EQ(shown(), "s");
    // Puts the item back to normal first, so the next check depends on the enabled state alone.
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), "d");
    // Activating a disabled item does not reach the call-back, so code that activates an item
    // directly need not check its state first.
    item->activate();
    EXPECT_EQ(taps, 0);
    item->setEnabled(true);
    item->activate();
    EXPECT_EQ(taps, 1);
}
