#pragma once

#include "platform/files.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <pugixml.hpp>

// The zip package of an Office Open XML file and the XML of its parts. Not for use outside this library.
namespace quorvan::officedocs::detail {

/// A whole file, of the size that an office document may have: TooLarge past 512 MB. Throws OfficeError.
QByteArray readBytes(const QString& path);

class Package {
public:
    /// Throws OfficeError for what is no zip archive, and TooLarge, before anything is unpacked, for one that would
    /// unpack to more than an office file holds: more than 10,000 parts, an XML part of more than 32 MB, another of
    /// more than 256 MB, or 512 MB in all.
    static Package read(const QByteArray& bytes);

    bool has(const QString& name) const;
    /// Throws OfficeError when there is no such part.
    const QByteArray& part(const QString& name) const;
    /// Replaces the part, or adds it at the end.
    void setPart(const QString& name, QByteArray bytes);
    void removePart(const QString& name);

    /// Every part in its order. Throws OfficeError.
    QByteArray write() const;
    void writeFile(const QString& path, platform::Durability durability) const;

private:
    QList<std::pair<QString, QByteArray>> m_parts;
};

/// Throws OfficeError for what is no well-formed XML, and TooLarge for more than 32 MB, whatever the part's name.
/// Blanks between tags are kept, as a text run's may matter.
void parseXml(pugi::xml_document& document, const QByteArray& bytes, const QString& partName);
QByteArray xmlBytes(const pugi::xml_document& document);

/// The element's name without its namespace prefix.
QLatin1StringView localName(const pugi::xml_node& node);

/// The prefix, with its colon, that is bound to the namespace where the element stands, by a declaration on it or on
/// any of its ancestors that no nearer one hides; empty for the default namespace. Throws OfficeError when none is.
QByteArray prefixOf(const pugi::xml_node& element, const char* uri);

/// The same for the element's attributes, which the default namespace does not reach; empty when no prefix is bound.
QByteArray attributePrefixOf(const pugi::xml_node& element, const char* uri);

QString textOf(const pugi::xml_node& node);
void setText(pugi::xml_node node, const QString& text);

} // namespace quorvan::officedocs::detail
