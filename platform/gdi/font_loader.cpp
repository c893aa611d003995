// Loading the fonts: fontconfig finds each face's file (and must find the
// very family and style asked for), FreeType renders every Windows-1252
// byte once in its monochrome mode, and the metrics are derived from the
// face's design values so they come out the same on every machine.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <strings.h>

#include "platform/gdi/dc_seam.h"
#include "platform/gdi/font.h"

namespace gdi {
namespace {

struct FaceSpec {
    const char* family;
    const char* style;
    int pixel_size;
    int16_t weight;
    BYTE pitch_and_family;  // as TEXTMETRIC has it: low bit set for variable pitch
};

// Indexed by face id. The System font's 14 px give the 16-pixel cell of the
// VGA System font; the fixed one has an 8 x 16 cell.
constexpr FaceSpec kFaceSpecs[kFaceCount] = {
    {"DejaVu Sans", "Bold", 14, FW_BOLD, FF_SWISS | TMPF_FIXED_PITCH},
    {"DejaVu Sans Mono", "Book", 14, FW_NORMAL, FF_MODERN},
    {"DejaVu Sans", "Book", 12, FW_NORMAL, FF_SWISS | TMPF_FIXED_PITCH},
};

constexpr uint8_t kFirstChar = 0x20, kDefaultChar = 0x7F;  // 0x7F has no glyph: the box

std::unique_ptr<FontFace> g_faces[kFaceCount];

struct FtLibrary {
    FT_Library library = nullptr;
    ~FtLibrary() {
        if (library) FT_Done_FreeType(library);
    }
};
struct FtFace {
    FT_Face face = nullptr;
    ~FtFace() {
        if (face) FT_Done_Face(face);
    }
};

std::string describe(const FaceSpec& wanted) {
    return std::string(wanted.family) + " " + wanted.style;
}

// The file of exactly this family and style, or "" with `error` set.
std::string find_font_file(FcConfig* config, const FaceSpec& wanted, std::string& error) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(wanted.style));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8 *family = nullptr, *style = nullptr, *path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(family), wanted.family) == 0 &&
        strcasecmp(reinterpret_cast<const char*>(style), wanted.style) == 0) {
        file = reinterpret_cast<const char*>(path);
    } else {
        error = "font \"" + describe(wanted) + "\" is not installed (install the DejaVu fonts, e.g. fonts-dejavu-core)";
    }
    if (match != nullptr) FcPatternDestroy(match);
    return file;
}

int scale_rounded(long design_units, int pixel_size, int units_per_em) {
    return static_cast<int>((design_units * pixel_size + units_per_em / 2) / units_per_em);
}

// Set pixels of a rendered glyph as runs in the cell, kept inside the cell
// (as a raster font's are): shifted right when it starts left of the pen,
// cut at the advance and at the cell's top and bottom.
std::vector<GlyphRun> glyph_runs(const FT_GlyphSlot slot, int ascent, int height, int advance) {
    std::vector<GlyphRun> runs;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int left = std::max(0, slot->bitmap_left);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = ascent - slot->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= height) continue;
        const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        int run_start = -1;
        for (int col = 0;; ++col) {
            const int x = left + col;
            const bool inside = col < static_cast<int>(bitmap.width) && x < advance;
            const bool set = inside && (bits[col / 8] & (0x80 >> (col % 8))) != 0;
            if (set && run_start < 0) run_start = x;
            if (!set && run_start >= 0) {
                runs.push_back({static_cast<int16_t>(y), static_cast<int16_t>(run_start), static_cast<int16_t>(x)});
                run_start = -1;
            }
            if (!inside) break;
        }
    }
    return runs;
}

std::unique_ptr<FontFace> load_face(FT_Library library, const std::string& file, const FaceSpec& wanted,
                                    std::string& error) {
    FtFace face;
    if (FT_New_Face(library, file.c_str(), 0, &face.face) != 0 ||
        FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(wanted.pixel_size)) != 0) {
        error = "font file " + file + " (" + describe(wanted) + ") cannot be read";
        return nullptr;
    }
    const int em = face.face->units_per_EM;
    const int ascent = scale_rounded(face.face->ascender, wanted.pixel_size, em);
    const int descent = scale_rounded(-face.face->descender, wanted.pixel_size, em);
    const int height = ascent + descent;

    std::array<Glyph, 256> glyphs;
    int max_width = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const uint32_t code = windows_1252_to_unicode(static_cast<uint8_t>(byte));
        const bool printable = byte >= kFirstChar && byte != kDefaultChar && code != 0;
        const FT_UInt index = printable ? FT_Get_Char_Index(face.face, code) : 0;
        if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0 ||
            face.face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
            error = "font " + describe(wanted) + " cannot render character " + std::to_string(byte);
            return nullptr;
        }
        Glyph& glyph = glyphs[static_cast<std::size_t>(byte)];
        glyph.advance = static_cast<int>((face.face->glyph->advance.x + 32) >> 6);
        glyph.runs = glyph_runs(face.face->glyph, ascent, height, glyph.advance);
        if (byte >= kFirstChar) max_width = std::max(max_width, glyph.advance);
    }

    TEXTMETRIC tm{};
    tm.tmHeight = static_cast<int16_t>(height);
    tm.tmAscent = static_cast<int16_t>(ascent);
    tm.tmDescent = static_cast<int16_t>(descent);
    tm.tmInternalLeading = static_cast<int16_t>(height - wanted.pixel_size);
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = static_cast<int16_t>(glyphs['x'].advance);
    tm.tmMaxCharWidth = static_cast<int16_t>(max_width);
    tm.tmWeight = wanted.weight;
    tm.tmFirstChar = kFirstChar;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = kDefaultChar;
    tm.tmBreakChar = ' ';
    tm.tmPitchAndFamily = wanted.pitch_and_family;
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    return std::make_unique<FontFace>(tm, std::move(glyphs));
}

}  // namespace

const FontFace* loaded_face(int face_id) {
    if (face_id < 0 || face_id >= kFaceCount) return nullptr;
    return g_faces[face_id].get();
}

bool init_fonts(std::string& error) {
    if (g_faces[0] != nullptr) return true;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        error = "fontconfig cannot load its configuration";
        return false;
    }
    FtLibrary ft;
    std::unique_ptr<FontFace> faces[kFaceCount];
    bool ok = FT_Init_FreeType(&ft.library) == 0;
    if (!ok) error = "FreeType cannot start";
    for (int id = 0; ok && id < kFaceCount; ++id) {
        const std::string file = find_font_file(config, kFaceSpecs[id], error);
        ok = !file.empty();
        if (ok) faces[id] = load_face(ft.library, file, kFaceSpecs[id], error);
        ok = ok && faces[id] != nullptr;
    }
    FcConfigDestroy(config);
    if (!ok) return false;
    for (int id = 0; id < kFaceCount; ++id) g_faces[id] = std::move(faces[id]);
    return true;
}

}  // namespace gdi
