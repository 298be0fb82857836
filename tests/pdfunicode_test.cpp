// The repair of the printed sheet's ToUnicode maps: radicals named as the
// ideographs that share their glyphs, and the PDF's cross-references moved to
// match, so that text copied out of the sheet comes out as it was written.
#include "gui_fixture.h"
#include "pdf/pdfunicode.h"

#include <QFont>
#include <QRegularExpression>

using namespace coil;
using namespace coil::test;

namespace {

const std::unordered_map<uint, uint> kIdeographs {{0x2F00, 0x4E00}, {0x2EDA, 0x9875}};

// A map as Qt writes one: ranges onto a first character or onto a list.
const QByteArray kCMap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                         "3 beginbfrange\n"
                         "<0003> <0005> <2F00>\n"
                         "<0006> <0007> [<0041> <2EDA>]\n"
                         "<0008> <0009> <0030>\n"
                         "endbfrange\nendcmap\nend\nend\n";

// A PDF of three objects laid out as Qt lays out its files, the map as the
// second object's stream.
QByteArray SmallPdf(const QByteArray& cmap)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const QList<QByteArray> objects {"<< /Type /Catalog >>",
        "<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap + "endstream",
        "<< /ToUnicode 2 0 R >>"};
    for (qsizetype n = 0; n < objects.size(); ++n) {
        offsets << pdf.size();
        pdf += QByteArray::number(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Every object the cross-reference table names starts where it says.
bool CrossReferencesHold(const QByteArray& pdf)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').front().toLongLong();
    if (pdf.mid(xref, 9) != "xref\n0 4\n")
        return false;
    for (int n = 1; n < 4; ++n) {
        const qsizetype offset = pdf.mid(xref + 9 + 20 * n, 10).toLongLong();
        if (!pdf.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\n"))
            return false;
    }
    return true;
}

} // namespace

class PdfUnicodeTest : public QObject {
    Q_OBJECT
private slots:
    void radicalsBecomeTheirIdeographs()
    {
        const QByteArray map = RemappedCMap(kCMap, kIdeographs);
        QVERIFY2(map.contains("<0003> <0005> [<4E00> <2F01> <2F02>]"), map.constData());
        QVERIFY2(map.contains("<0006> <0007> [<0041> <9875>]"), map.constData());
        // A range without a radical is left as it stands.
        QVERIFY(map.contains("<0008> <0009> <0030>"));
        QCOMPARE(RemappedCMap(kCMap, {}), kCMap);
    }

    void theFileStaysWholeAroundTheLongerMap()
    {
        const QByteArray pdf = SmallPdf(kCMap);
        QVERIFY(CrossReferencesHold(pdf));
        const QByteArray repaired = WithIdeographs(pdf, kIdeographs);
        QVERIFY(repaired.size() > pdf.size());
        QVERIFY(CrossReferencesHold(repaired));
        const QByteArray map = RemappedCMap(kCMap, kIdeographs);
        QVERIFY(
            repaired.contains("<< /Length " + QByteArray::number(map.size()) + " >>\nstream\n" + map + "endstream"));
    }

    void aFileLaidOutOtherwiseIsLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        const QByteArray pdf = SmallPdf(kCMap);
        QTest::newRow("no cross-reference table") << QByteArray(pdf).replace("startxref", "startref");
        QTest::newRow("a table elsewhere") << QByteArray(pdf).replace("xref\n0 4", "xref\n1 3");
        QTest::newRow("a stream of another length") << QByteArray(pdf).replace("/Length ", "/Length 9");
        QTest::newRow("no map in the stream") << SmallPdf("not a map");
        QTest::newRow("no PDF at all") << QByteArray("hello");
    }
    void aFileLaidOutOtherwiseIsLeftAsItIs()
    {
        QFETCH(QByteArray, pdf);
        QCOMPARE(WithIdeographs(pdf, kIdeographs), pdf);
    }

    // The sheet's Chinese face draws 一 with the glyph of the radical ⼀.
    void theSheetsFaceSharesGlyphsBetweenRadicalsAndIdeographs()
    {
        QFont font;
        font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
        const auto ideographs = IdeographsForRadicals(font);
        if (ideographs.empty())
            QSKIP("no CJK face installed");
        const auto one = ideographs.find(0x2F00);
        QVERIFY(one != ideographs.end());
        QCOMPARE(one->second, 0x4E00u);
    }
};

COIL_GUI_TEST_MAIN(PdfUnicodeTest)
#include "pdfunicode_test.moc"
