#include "officedocs/word.h"

#include "officedocs/matching.h"
#include "officedocs/package.h"

namespace quorvan::officedocs {

using namespace detail;

namespace {

constexpr const char* WordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const QString BodyPart = QStringLiteral("word/document.xml");

/// Subtrees whose text is not the body's: text boxes, drawings and the alternatives that hold them.
bool isSeparateStory(const pugi::xml_node& node)
{
    const QLatin1StringView name = localName(node);
    return name == "txbxContent" || name == "drawing" || name == "pict" || name == "object"
        || name == "AlternateContent";
}

/// One piece of a paragraph's text: the content of a text element, or the tab or line break that an element stands
/// for.
struct Atom {
    pugi::xml_node node;
    qsizetype start = 0;
    qsizetype length = 0;
    bool isText = false;
};

struct Paragraph {
    QString text;
    QList<Atom> atoms;
};

class Body {
public:
    explicit Body(pugi::xml_document& document)
        : m_prefix(prefixOf(document.document_element(), WordNamespace))
    {
        collectParagraphs(document.document_element());
    }

    const QList<pugi::xml_node>& paragraphs() const { return m_paragraphs; }

    Paragraph read(const pugi::xml_node& paragraph) const
    {
        Paragraph read;
        readInto(paragraph, read);
        return read;
    }

    QByteArray name(const char* local) const { return m_prefix + local; }

private:
    bool is(const pugi::xml_node& node, const char* local) const
    {
        return node.type() == pugi::node_element && qstrcmp(node.name(), name(local).constData()) == 0;
    }

    void collectParagraphs(const pugi::xml_node& node)
    {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element || isSeparateStory(child))
                continue;
            if (is(child, "p"))
                m_paragraphs.append(child);
            else
                collectParagraphs(child);
        }
    }

    void readInto(const pugi::xml_node& node, Paragraph& paragraph) const
    {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element || isSeparateStory(child) || is(child, "p"))
                continue;
            QString text;
            bool isText = false;
            if (is(child, "t")) {
                text = textOf(child);
                isText = true;
            } else if (is(child, "tab")) {
                text = QStringLiteral("\t");
            } else if (is(child, "br") || is(child, "cr")) {
                text = QStringLiteral("\n");
            } else {
                // Deleted text and field codes are not shown, and the properties of a paragraph or a run hold none:
                // their tab stops are "tab" elements too.
                if (!is(child, "delText") && !is(child, "instrText") && !is(child, "pPr") && !is(child, "rPr"))
                    readInto(child, paragraph);
                continue;
            }
            paragraph.atoms.append({child, paragraph.text.size(), text.size(), isText});
            paragraph.text += text;
        }
    }

    QByteArray m_prefix;
    QList<pugi::xml_node> m_paragraphs;
};

/// Sets a text element's text. Word processors drop the blanks at either end of a text, and fold two in a row, unless
/// the element says that its blanks count.
void setRunText(pugi::xml_node text, const QString& content)
{
    const bool blanksCount = content.startsWith(u' ') || content.endsWith(u' ') || content.contains(u"  ");
    if (blanksCount && !text.attribute("xml:space"))
        text.append_attribute("xml:space") = "preserve";
    else if (blanksCount)
        text.attribute("xml:space") = "preserve";
    setText(text, content);
}

/// Puts the text into the text element, its tabs and line breaks as the elements that Word reads, after it in its run.
void writeRunText(const Body& body, pugi::xml_node text, const QString& content)
{
    const QString safe = xmlSafe(content);
    pugi::xml_node run = text.parent();
    pugi::xml_node after = text;
    qsizetype from = 0;
    bool first = true;
    const auto putText = [&](const QString& piece) {
        pugi::xml_node element = first ? text : run.insert_child_after(body.name("t").constData(), after);
        if (!first)
            after = element;
        first = false;
        element.remove_attribute("xml:space");
        element.append_attribute("xml:space") = "preserve";
        setText(element, piece);
    };
    for (qsizetype i = 0; i <= safe.size(); ++i) {
        if (i < safe.size() && safe[i] != u'\n' && safe[i] != u'\r' && safe[i] != u'\t')
            continue;
        putText(safe.mid(from, i - from));
        if (i == safe.size())
            break;
        if (safe[i] == u'\r' && i + 1 < safe.size() && safe[i + 1] == u'\n')
            ++i;
        after = run.insert_child_after(body.name(safe[i] == u'\t' ? "tab" : "br").constData(), after);
        from = i + 1;
    }
}

/// Replaces one match, whose atoms have not changed before its end: the matches of a paragraph go from the last.
void replaceMatch(const Body& body, const Paragraph& paragraph, const Match& match, const QString& with)
{
    const qsizetype end = match.position + match.length;
    qsizetype first = 0;
    while (paragraph.atoms[first].start + paragraph.atoms[first].length <= match.position)
        ++first;
    // A text that begins with a tab or a line break starts in the first text of the match; the run of that element
    // may hold none, so the replacement goes into the next text element, whose start is then counted from there.
    qsizetype holder = first;
    while (holder < paragraph.atoms.size() && !paragraph.atoms[holder].isText)
        ++holder;
    if (holder == paragraph.atoms.size() || paragraph.atoms[holder].start >= end)
        throw OfficeError("A text made only of tabs and line breaks cannot be replaced");

    for (qsizetype i = first; i < paragraph.atoms.size() && paragraph.atoms[i].start < end; ++i) {
        const Atom& atom = paragraph.atoms[i];
        const QString current = atom.isText ? textOf(atom.node) : QString();
        const qsizetype cutFrom = std::max<qsizetype>(match.position - atom.start, 0);
        const qsizetype cutTo = std::min(end - atom.start, atom.length);
        if (i == holder) {
            writeRunText(body, atom.node, current.left(cutFrom) + with + current.mid(cutTo));
        } else if (atom.isText) {
            setRunText(atom.node, current.left(cutFrom) + current.mid(cutTo));
        } else {
            atom.node.parent().remove_child(atom.node);
        }
    }
}

} // namespace

struct WordDocument::Data {
    Package package;
    pugi::xml_document body;
};

WordDocument::WordDocument(std::unique_ptr<Data> data)
    : m_data(std::move(data))
{
}

WordDocument::WordDocument(WordDocument&&) noexcept = default;
WordDocument& WordDocument::operator=(WordDocument&&) noexcept = default;
WordDocument::~WordDocument() = default;

WordDocument WordDocument::fromBytes(const QByteArray& bytes)
{
    auto data = std::make_unique<Data>();
    data->package = Package::read(bytes);
    if (!data->package.has(BodyPart))
        throw OfficeError("The file is no Word document: it has no body");
    parseXml(data->body, data->package.part(BodyPart), BodyPart);
    Body body(data->body);
    return WordDocument(std::move(data));
}

WordDocument WordDocument::open(const QString& path)
{
    return fromBytes(readBytes(path));
}

QString WordDocument::plainText() const
{
    Body body(m_data->body);
    QStringList lines;
    for (const pugi::xml_node& paragraph : body.paragraphs())
        lines.append(body.read(paragraph).text);
    return lines.join(QStringLiteral("\r\n"));
}

QList<int> WordDocument::replaceEach(const QList<Replacement>& replacements)
{
    QList<int> counts(replacements.size(), 0);
    Body body(m_data->body);
    const MatchFinder finder(replacements);
    for (const pugi::xml_node& node : body.paragraphs()) {
        const Paragraph paragraph = body.read(node);
        const QList<Match> matches = finder(paragraph.text);
        for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
            replaceMatch(body, paragraph, *match, replacements[match->replacement].with);
            ++counts[match->replacement];
        }
    }
    m_data->package.setPart(BodyPart, xmlBytes(m_data->body));
    return counts;
}

void WordDocument::save(const QString& path, platform::Durability durability) const
{
    m_data->package.writeFile(path, durability);
}

QByteArray WordDocument::toBytes() const
{
    return m_data->package.write();
}

} // namespace quorvan::officedocs
