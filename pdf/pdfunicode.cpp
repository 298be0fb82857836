#include "pdf/pdfunicode.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace coil {

std::unordered_map<uint, uint> IdeographsForRadicals(const QFont& font)
{
    std::unordered_map<uint, uint> ideographs;
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    if (!raw.isValid())
        return ideographs;
    constexpr uint kFirstIdeograph = 0x4E00, kLastIdeograph = 0x9FFF;
    constexpr uint kFirstRadical = 0x2E80, kPastRadicals = 0x3400; // radicals, symbols and strokes
    QString all;
    for (uint c = kFirstIdeograph; c <= kLastIdeograph; ++c)
        all += QChar(static_cast<char16_t>(c));
    const QList<quint32> glyphs = raw.glyphIndexesForString(all);
    std::unordered_map<quint32, uint> byGlyph;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        if (glyphs[i] != 0)
            byGlyph.emplace(glyphs[i], kFirstIdeograph + static_cast<uint>(i));
    QString radicals;
    for (uint c = kFirstRadical; c < kPastRadicals; ++c)
        radicals += QChar(static_cast<char16_t>(c));
    const QList<quint32> radicalGlyphs = raw.glyphIndexesForString(radicals);
    for (qsizetype i = 0; i < radicalGlyphs.size(); ++i) {
        const auto shared = byGlyph.find(radicalGlyphs[i]);
        if (radicalGlyphs[i] != 0 && shared != byGlyph.end())
            ideographs.emplace(kFirstRadical + static_cast<uint>(i), shared->second);
    }
    return ideographs;
}

QByteArray RemappedCMap(const QByteArray& cmap, const std::unordered_map<uint, uint>& ideographs)
{
    const auto hex = [](uint c) { return QStringLiteral("<%1>").arg(c, 4, 16, QLatin1Char('0')).toUpper(); };
    const auto mapped = [&](uint c) {
        const auto found = ideographs.find(c);
        return found == ideographs.end() ? c : found->second;
    };
    static const QRegularExpression entry(
        QStringLiteral("<([0-9A-Fa-f]{4})> <([0-9A-Fa-f]{4})> (?:<([0-9A-Fa-f]{4})>|\\[([^\\]]*)\\])"));
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    const QString text = QString::fromLatin1(cmap);
    QString out;
    qsizetype done = 0;
    auto entries = entry.globalMatch(text);
    while (entries.hasNext()) {
        const QRegularExpressionMatch m = entries.next();
        const uint low = m.captured(1).toUInt(nullptr, 16);
        const uint high = m.captured(2).toUInt(nullptr, 16);
        QStringList targets;
        if (m.capturedLength(3) > 0) {
            const uint first = m.captured(3).toUInt(nullptr, 16);
            bool changed = false;
            for (uint c = low; c <= high; ++c) {
                targets << hex(mapped(first + (c - low)));
                changed = changed || mapped(first + (c - low)) != first + (c - low);
            }
            if (!changed)
                continue;
        } else {
            auto codes = code.globalMatch(m.captured(4));
            while (codes.hasNext())
                targets << hex(mapped(codes.next().captured(1).toUInt(nullptr, 16)));
        }
        out += text.mid(done, m.capturedStart(0) - done);
        out += QStringLiteral("<%1> <%2> ").arg(m.captured(1), m.captured(2));
        out += targets.size() == 1 ? targets.front() : QStringLiteral("[") + targets.join(QLatin1Char(' ')) + "]";
        done = m.capturedEnd(0);
    }
    out += text.mid(done);
    return out.toLatin1();
}

QByteArray WithIdeographs(const QByteArray& pdf, const std::unordered_map<uint, uint>& ideographs)
{
    if (ideographs.empty())
        return pdf;
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return pdf;
    bool ok = false;
    const qsizetype xref = pdf.mid(startxref + 9, 24).simplified().split(' ').front().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || pdf.mid(xref, 5) != "xref\n")
        return pdf;
    const qsizetype subsection = xref + 5;
    const qsizetype subsectionEnd = pdf.indexOf('\n', subsection);
    const QList<QByteArray> counts = pdf.mid(subsection, subsectionEnd - subsection).simplified().split(' ');
    const qsizetype objects = counts.size() == 2 && counts[0] == "0" ? counts[1].toLongLong(&ok) : 0;
    constexpr qsizetype kEntry = 20;
    const qsizetype table = subsectionEnd + 1;
    if (!ok || objects <= 0 || table + objects * kEntry > startxref)
        return pdf;

    // Each object in use, in the order of the file.
    std::map<qsizetype, qsizetype> objectAt; // offset -> number
    for (qsizetype n = 0; n < objects; ++n) {
        const QByteArray line = pdf.mid(table + n * kEntry, kEntry);
        if (line.at(17) != 'n')
            continue;
        const qsizetype offset = line.left(10).toLongLong(&ok);
        if (!ok || offset <= 0 || offset >= xref)
            return pdf;
        objectAt[offset] = n;
    }
    std::vector<bool> isMap(static_cast<std::size_t>(objects), false);
    for (qsizetype at = pdf.indexOf("/ToUnicode "); at >= 0; at = pdf.indexOf("/ToUnicode ", at + 1)) {
        const qsizetype n = pdf.mid(at + 11, 12).split(' ').front().toLongLong(&ok);
        if (ok && n > 0 && n < objects)
            isMap[static_cast<std::size_t>(n)] = true;
    }

    QByteArray out = pdf.left(objectAt.empty() ? xref : objectAt.begin()->first);
    std::vector<qsizetype> newOffset(static_cast<std::size_t>(objects), 0);
    for (auto it = objectAt.begin(); it != objectAt.end(); ++it) {
        const auto next = std::next(it);
        QByteArray object = pdf.mid(it->first, (next == objectAt.end() ? xref : next->first) - it->first);
        newOffset[static_cast<std::size_t>(it->second)] = out.size();
        if (isMap[static_cast<std::size_t>(it->second)]) {
            // "N 0 obj\n<< /Length L >>\nstream\n" the map "endstream ..."
            const qsizetype length = object.indexOf("<< /Length ");
            const qsizetype stream = object.indexOf(" >>\nstream\n");
            bool sized = false;
            const qsizetype size = length >= 0 && stream > length
                ? object.mid(length + 11, stream - length - 11).toLongLong(&sized)
                : -1;
            const qsizetype data = stream + 11;
            if (!sized || size < 0 || data + size > object.size() || !object.mid(data, size).contains("begincmap"))
                return pdf;
            const QByteArray cmap = RemappedCMap(object.mid(data, size), ideographs);
            object = object.left(length) + "<< /Length " + QByteArray::number(cmap.size()) + object.mid(stream, 11)
                + cmap + object.mid(data + size);
        }
        out += object;
    }

    const qsizetype newXref = out.size();
    out += pdf.mid(xref, table - xref);
    for (qsizetype n = 0; n < objects; ++n) {
        const QByteArray line = pdf.mid(table + n * kEntry, kEntry);
        if (line.at(17) == 'n')
            out += QByteArray::number(newOffset[static_cast<std::size_t>(n)]).rightJustified(10, '0') + line.mid(10);
        else
            out += line;
    }
    out += pdf.mid(table + objects * kEntry, startxref - table - objects * kEntry);
    out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    return out;
}

} // namespace coil
