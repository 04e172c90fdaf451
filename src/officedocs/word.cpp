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
    // Compared as Latin-1 views, which a plain string literal would first make into a QString.
    const QLatin1StringView name = localName(node);
    return name == QLatin1StringView("txbxContent") || name == QLatin1StringView("drawing")
        || name == QLatin1StringView("pict") || name == QLatin1StringView("object")
        || name == QLatin1StringView("AlternateContent");
}

/// One piece of a paragraph's text: the content of a text element, or the tab, line break or non-breaking hyphen that
/// an element stands for.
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
        const char* name = node.name();
        return node.type() == pugi::node_element && qstrncmp(name, m_prefix.constData(), m_prefix.size()) == 0
            && qstrcmp(name + m_prefix.size(), local) == 0;
    }

    void collectParagraphs(const pugi::xml_node& node)
    {
        for (const pugi::xml_node& child : node.children()) {
            if (is(child, "p"))
                m_paragraphs.append(child);
            else if (child.type() == pugi::node_element && !isSeparateStory(child))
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
            } else if (is(child, "noBreakHyphen")) {
                text = QString(QChar(0x2011));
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

/// Replaces the matches of a paragraph, in order and never overlapping, each atom's text written once. A match's
/// replacement goes into the text element where it begins; what the match covers of other elements is taken out of
/// them, and a tab or line break that it covers is removed.
void replaceMatches(const Body& body, const Paragraph& paragraph, const QList<Match>& matches,
                    const QList<Replacement>& replacements)
{
    // The text element that takes each match's replacement. A text that begins with a tab or a line break starts in
    // the first text of the match; the run of that element may hold none, so the replacement goes into the next text
    // element, whose start is then counted from there.
    QList<qsizetype> holders;
    qsizetype first = 0;
    for (const Match& match : matches) {
        const qsizetype end = match.position + match.length;
        while (paragraph.atoms[first].start + paragraph.atoms[first].length <= match.position)
            ++first;
        qsizetype holder = first;
        while (holder < paragraph.atoms.size() && !paragraph.atoms[holder].isText)
            ++holder;
        if (holder == paragraph.atoms.size() || paragraph.atoms[holder].start >= end)
            throw OfficeError("Um trecho feito só de tabulações e quebras de linha não pode ser substituído.");
        holders.append(holder);
    }

    qsizetype next = 0; // The first match that does not end before the atom.
    for (qsizetype i = 0; i < paragraph.atoms.size(); ++i) {
        const Atom& atom = paragraph.atoms[i];
        const qsizetype atomEnd = atom.start + atom.length;
        while (next < matches.size() && matches[next].position + matches[next].length <= atom.start)
            ++next;
        if (next == matches.size() || matches[next].position >= atomEnd)
            continue;
        if (!atom.isText) {
            // Covered by a match, as it begins after the match's start and before its end.
            atom.node.parent().remove_child(atom.node);
            continue;
        }
        const QString current = textOf(atom.node);
        QString written;
        bool holds = false;
        qsizetype from = 0;
        for (qsizetype m = next; m < matches.size() && matches[m].position < atomEnd; ++m) {
            const qsizetype cutFrom = std::max<qsizetype>(matches[m].position - atom.start, 0);
            const qsizetype cutTo = std::min(matches[m].position + matches[m].length - atom.start, atom.length);
            written += QStringView(current).mid(from, cutFrom - from);
            if (holders[m] == i) {
                written += replacements[matches[m].replacement].with;
                holds = true;
            }
            from = cutTo;
        }
        written += QStringView(current).mid(from);
        if (holds)
            writeRunText(body, atom.node, written);
        else
            setRunText(atom.node, written);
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
        throw OfficeError("O arquivo não é um documento do Word: falta o seu corpo, a parte " + BodyPart.toStdString()
                          + ".");
    parseXml(data->body, data->package.part(BodyPart), BodyPart);
    // A body that is not in the namespace of Word is refused now, not when it is first read.
    prefixOf(data->body.document_element(), WordNamespace);
    return WordDocument(std::move(data));
}

WordDocument WordDocument::open(const QString& path)
{
    return fromBytes(readBytes(path));
}

QString WordDocument::plainText() const
{
    Body body(m_data->body);
    QString text;
    for (qsizetype index = 0; index < body.paragraphs().size(); ++index) {
        if (index > 0)
            text += QStringLiteral("\r\n");
        text += body.read(body.paragraphs()[index]).text;
        if (text.size() > MaxFilledText)
            throw TooLarge(QString("O texto do documento tem mais de %1 milhões de caracteres, o limite de um modelo.")
                               .arg(MaxFilledText >> 20)
                               .toStdString());
        if ((index & 0x3FF) == 0)
            throwIfStopped();
    }
    throwIfStopped();
    return text;
}

QList<int> WordDocument::replaceEach(const QList<Replacement>& replacements)
{
    QList<int> counts(replacements.size(), 0);
    Body body(m_data->body);
    const MatchFinder finder(replacements);
    // The matches are all found, and what they make of the document weighed, before anything changes.
    QList<std::pair<qsizetype, QList<Match>>> changes; // By paragraph.
    Growth growth;
    for (qsizetype index = 0; index < body.paragraphs().size(); ++index) {
        if ((index & 0x3FF) == 0)
            throwIfStopped();
        const Paragraph paragraph = body.read(body.paragraphs()[index]);
        growth.add(paragraph.text.size());
        QList<Match> matches = finder(paragraph.text);
        if (matches.isEmpty())
            continue;
        for (const Match& match : std::as_const(matches))
            growth.add(replacements[match.replacement].with.size() - match.length);
        changes.append({index, std::move(matches)});
    }
    throwIfStopped();
    if (changes.isEmpty())
        return counts;
    for (const auto& [index, matches] : changes) {
        replaceMatches(body, body.read(body.paragraphs()[index]), matches, replacements);
        for (const Match& match : matches)
            ++counts[match.replacement];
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
