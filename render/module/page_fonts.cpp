// A page's own fonts: fontconfig's configuration of the system with only
// some families' fonts in it, and the check of every text drawn with it.
#include "render/module/page_fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>
#include <unicode/uchar.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace render {

namespace {

std::atomic<PageFonts> pageFonts{PageFonts::ofItsFamilies};

std::string xmlText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The system's configuration (its rules of hinting, antialiasing and
// substitution, read from the same files) whose fonts are those of
// `families` alone, as fontconfig's own family match finds them (small or
// capital letters and blanks alike). Made once for each list of families
// and kept for the process; null when the system's configuration cannot
// be read.
FcConfig* configOf(const std::vector<std::string>& families) {
  static std::mutex m;
  static std::map<std::vector<std::string>, FcConfig*> made;
  std::lock_guard lock(m);
  if (const auto found = made.find(families); found != made.end()) return found->second;
  std::string select = "<fontconfig><selectfont><acceptfont>";
  for (const std::string& family : families)
    select += "<pattern><patelt name=\"family\"><string>" + xmlText(family) +
              "</string></patelt></pattern>";
  // An empty pattern matches every font; those accepted above stay.
  select += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
  FcConfig* config = FcConfigCreate();
  // No name: the file fontconfig itself reads (FONTCONFIG_FILE, or the system's).
  if (config != nullptr && (!FcConfigParseAndLoad(config, nullptr, FcTrue) ||
                            !FcConfigParseAndLoadFromMemory(
                                config, reinterpret_cast<const FcChar8*>(select.c_str()), FcTrue) ||
                            !FcConfigBuildFonts(config))) {
    FcConfigDestroy(config);
    config = nullptr;
  }
  made.emplace(families, config);
  return config;
}

// Pango draws a character of emoji style in the fonts of the family
// "emoji", not in the layout's own: such a text is not checked by its
// layout's families and is drawn with every font.
bool hasEmoji(std::string_view text) {
  const auto* bytes = reinterpret_cast<const gchar*>(text.data());
  for (const gchar* p = bytes; p < bytes + text.size(); p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    const auto u = static_cast<UChar32>(c);
    if (c == 0xfe0f || c == 0x20e3 || (c >= 0xe0020 && c <= 0xe007f) ||
        u_hasBinaryProperty(u, UCHAR_EMOJI_PRESENTATION) ||
        u_hasBinaryProperty(u, UCHAR_EMOJI_MODIFIER) ||
        u_hasBinaryProperty(u, UCHAR_REGIONAL_INDICATOR))
      return true;
  }
  return false;
}

// A family's name as fontconfig compares it: small and capital letters
// alike, blanks left out.
std::string familyKey(std::string_view name) {
  std::string key;
  for (const char c : name)
    if (c != ' ') key += g_ascii_tolower(c);
  return key;
}

bool isOneOf(const char* family, const std::vector<std::string>& families) {
  const std::string key = familyKey(family);
  for (const std::string& f : families)
    if (familyKey(f) == key) return true;
  return false;
}

// Whether every run of the layout is drawn in a font of one of the
// families its description names, with a glyph for each character.
bool inItsOwnFamilies(PangoLayout* layout) {
  const PangoFontDescription* description = pango_layout_get_font_description(layout);
  const char* named = description ? pango_font_description_get_family(description) : nullptr;
  if (named == nullptr) return false;
  std::vector<std::string> families;
  gchar** parts = g_strsplit(named, ",", -1);
  for (gchar** part = parts; *part != nullptr; ++part) families.emplace_back(g_strstrip(*part));
  g_strfreev(parts);
  bool own = true;
  PangoLayoutIter* runs = pango_layout_get_iter(layout);
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs);
    if (run == nullptr) continue;  // the end of a line
    for (int g = 0; g < run->glyphs->num_glyphs; ++g)
      if ((run->glyphs->glyphs[g].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) own = false;
    PangoFont* font = run->item->analysis.font;
    if (font == nullptr || !PANGO_IS_FC_FONT(font)) {
      own = false;
      break;
    }
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    bool ofThem = false;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
      ofThem = ofThem || isOneOf(reinterpret_cast<const char*>(family), families);
    own = own && ofThem;
  } while (own && pango_layout_iter_next_run(runs));
  pango_layout_iter_free(runs);
  return own;
}

// The drawing of this thread that checks its texts, if any, and its fonts.
struct TextCheck {
  PangoFontMap* fonts = nullptr;
  bool allOwn = true;
};
thread_local TextCheck* checking = nullptr;

struct FontMapUnref {
  void operator()(PangoFontMap* fonts) const { g_object_unref(fonts); }
};

// The system's whole configuration, every installed font, read once.
FcConfig* allInstalledConfig() {
  static FcConfig* const all = FcInitLoadConfigAndFonts();
  return all;
}

// This thread's font map of a configuration, made at its first page and
// kept with the fonts and glyphs it has loaded (Pango's font maps serve one
// thread).
PangoFontMap* fontMapOf(FcConfig* config) {
  // Every font map here is given its configuration; fontconfig's current
  // one is left empty, so that Pango's start does not read the whole
  // system's as well.
  static std::once_flag noCurrent;
  std::call_once(noCurrent, [] { FcConfigSetCurrent(FcConfigCreate()); });
  thread_local std::map<FcConfig*, std::unique_ptr<PangoFontMap, FontMapUnref>> maps;
  auto& fonts = maps[config];
  if (!fonts) {
    fonts.reset(pango_cairo_font_map_new());
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts.get()), config);
  }
  return fonts.get();
}

}  // namespace

void choosePageFonts(PageFonts choice) { pageFonts = choice; }

std::string drawnWithPageFonts(const std::vector<std::string>& families,
                               const std::function<std::string()>& draw) {
  FcConfig* config =
      pageFonts == PageFonts::ofItsFamilies && checking == nullptr ? configOf(families) : nullptr;
  if (config == nullptr) return draw();
  TextCheck check;
  check.fonts = fontMapOf(config);
  checking = &check;
  std::string bytes = draw();
  checking = nullptr;
  return check.allOwn ? bytes : draw();
}

PangoFontMap* drawingFontMap() {
  return checking != nullptr ? checking->fonts : fontMapOf(allInstalledConfig());
}

void readAllInstalledFonts() { allInstalledConfig(); }

void setLayoutText(PangoLayout* layout, std::string_view text) {
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  if (checking != nullptr && checking->allOwn)
    checking->allOwn = !hasEmoji(text) && inItsOwnFamilies(layout);
}

}  // namespace render
