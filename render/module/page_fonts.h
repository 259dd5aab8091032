// The fonts a page is drawn with: only those of the families it names,
// found once, instead of every font installed (matching each text against
// hundreds of fonts is most of what a single picture's process waits for).
// The page looks the same either way: a text takes the first font of its
// own families that has its characters, and those fonts come first among
// all installed too. Where a character is in none of them, the page is
// drawn again with every font installed, as fontconfig would choose.
#pragma once

#include <pango/pangocairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

enum class PageFonts {
  ofItsFamilies,  // the families the page names, all installed fonts where they fall short
  allInstalled,   // every installed font, always (to compare the two)
};

// How every page of the process is drawn from now on (ofItsFamilies unless
// changed).
void choosePageFonts(PageFonts choice);

// The bytes `draw` makes with this thread's default Pango font map knowing
// only the fonts of `families` (as fontconfig names families: "DejaVu
// Sans"), or, when one of its texts needs a character none of its own
// families has, the bytes of `draw` again with every installed font. The
// texts must be set with setLayoutText.
std::string drawnWithPageFonts(const std::vector<std::string>& families,
                               const std::function<std::string()>& draw);

// The font map of the page this thread draws: that of its own fonts within
// drawnWithPageFonts, else one of every installed font. Each thread has
// its own (Pango's font maps serve one thread), kept while it lives.
PangoFontMap* drawingFontMap();

// Reads the configuration of every installed font now, if not yet read
// (before threads that draw begin).
void readAllInstalledFonts();

// Sets the text of a layout. While drawnWithPageFonts draws, it notes a
// text drawn in a font outside the families of the layout's description,
// or a character no font has.
void setLayoutText(PangoLayout* layout, std::string_view text);

}  // namespace render
