// Writing cairo surfaces into strings, and unhinted Pango text.
#include "render/module/cairo_output.h"

namespace render {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

Layout newLayout(cairo_t* cr, const std::string& fontDescription, double points) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  Layout layout(pango_cairo_create_layout(cr));
  PangoContext* context = pango_layout_get_context(layout.get());
  pango_cairo_context_set_font_options(context, options);
  // Points are the units of the drawing: 72 to the inch.
  pango_cairo_context_set_resolution(context, 72);
  // Glyphs at their exact advances, not rounded to whole units.
  pango_context_set_round_glyph_positions(context, FALSE);
  cairo_font_options_destroy(options);
  PangoFontDescription* font = pango_font_description_from_string(fontDescription.c_str());
  pango_font_description_set_size(font, static_cast<int>(points * PANGO_SCALE + 0.5));
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  pango_layout_context_changed(layout.get());
  return layout;
}

}  // namespace render
