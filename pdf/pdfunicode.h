#pragma once

#include <QByteArray>
#include <QFont>

#include <unordered_map>

// A PDF font names, for each of its glyphs, the character a reader copying the
// text gets. Qt names the lowest code point the font draws with that glyph,
// and CJK fonts draw the radicals (⼀ U+2F00, ⻚ U+2EDA) with the glyphs of the
// ideographs (一, 页): copied text would come out in radicals. This repairs
// the maps of a PDF as Qt writes it.
namespace coil {

// The ideographs that `font` draws with the glyphs of radicals, found by the
// glyphs they share: radical → ideograph.
std::unordered_map<uint, uint> IdeographsForRadicals(const QFont& font);

// A ToUnicode map with every radical replaced by its ideograph. A range of
// consecutive characters that starts at a radical is written out one by one.
QByteArray RemappedCMap(const QByteArray& cmap, const std::unordered_map<uint, uint>& ideographs);

// The PDF as Qt wrote it with its fonts' ToUnicode maps naming ideographs,
// the cross-reference table moved to match. A file laid out otherwise than
// Qt lays it out is left as it is.
QByteArray WithIdeographs(const QByteArray& pdf, const std::unordered_map<uint, uint>& ideographs);

} // namespace coil
