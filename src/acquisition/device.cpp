/*
 * Keeps a scanner open through SANE for the life of a Device and reads or sets its options by
 * name. Device builds its Sane member first, which takes the mutex and starts the library, and
 * only then opens the handle; destruction runs the other way round. Option calls look the name up
 * afresh through find(), because setting one option may change the descriptors of others.
 */
#include "acquisition/device.h"

#include <span>

namespace quorvan::acquisition {

namespace {

std::mutex saneMutex;

Error::Kind kindOf(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_JAMMED:
        return Error::Kind::Jammed;
    case SANE_STATUS_NO_DOCS:
        return Error::Kind::NoPaper;
    case SANE_STATUS_COVER_OPEN:
        return Error::Kind::CoverOpen;
    case SANE_STATUS_DEVICE_BUSY:
        return Error::Kind::Busy;
    case SANE_STATUS_IO_ERROR:
        return Error::Kind::Offline;
    default:
        return Error::Kind::Other;
    }
}

} // namespace

void check(SANE_Status status)
{
    if (status != SANE_STATUS_GOOD)
        throw Error(kindOf(status), sane_strstatus(status));
}

// The lock is a member, so it is taken before sane_init() and is released again if check() throws,
// although the destructor does not run then.
Sane::Sane()
    : m_turn(saneMutex)
{
    check(sane_init(nullptr, nullptr));
}

Sane::~Sane()
{
    // Members are destroyed after this body, so the next holder cannot start SANE before this one
    // has shut it down.
    sane_exit();
}

Device::Device(const QString& id)
{
    // Any failure here is CannotOpen, whatever the status, so check() is not used. ~Device() does
    // not run after the throw, but m_sane is still undone.
    if (const SANE_Status status = sane_open(id.toUtf8().constData(), &m_handle); status != SANE_STATUS_GOOD)
        throw Error(Error::Kind::CannotOpen, sane_strstatus(status));
}

Device::~Device()
{
    sane_close(m_handle);
}

bool Device::Option::holdsText() const
{
    return descriptor && descriptor->type == SANE_TYPE_STRING;
}

bool Device::Option::holdsNumber() const
{
    // Boolean, integer and fixed are the first three types of the enumeration. The size test keeps
    // out arrays, since number() has room for one word only.
    return descriptor && descriptor->type <= SANE_TYPE_FIXED && descriptor->size == sizeof(SANE_Word);
}

bool Device::Option::isSettable() const
{
    return SANE_OPTION_IS_ACTIVE(descriptor->cap) && SANE_OPTION_IS_SETTABLE(descriptor->cap);
}

SANE_Word Device::Option::toWord(double value) const
{
    // Fixed-point words count in 1/65536, so 1.5 becomes 98304; other numbers are rounded to a
    // whole one.
    return descriptor->type == SANE_TYPE_FIXED ? SANE_FIX(value) : qRound(value);
}

Device::Option Device::find(const char* name) const
{
    // Option 0 holds the number of options. Some drivers want its descriptor read first.
    SANE_Int count = 0;
    sane_get_option_descriptor(m_handle, 0);
    sane_control_option(m_handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr);
    // If the count cannot be read it stays 0, and nothing is found.
    for (SANE_Int index = 1; index < count; ++index) {
        const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(m_handle, index);
        if (descriptor && descriptor->type != SANE_TYPE_GROUP && qstrcmp(descriptor->name, name) == 0)
            return {index, descriptor};
    }
    return {};
}

QString Device::text(const char* name) const
{
    const Option option = find(name);
    if (!option.holdsText())
        return {};
    // The size includes the closing NUL. A failed read leaves the zeros in place, which gives an
    // empty text.
    QByteArray value(option.descriptor->size, '\0');
    sane_control_option(m_handle, option.index, SANE_ACTION_GET_VALUE, value.data(), nullptr);
    return QString::fromUtf8(value.constData());
}

QStringList Device::texts(const char* name) const
{
    QStringList values;
    if (const auto* option = describe(name); option && option->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (const SANE_String_Const* value = option->constraint.string_list; *value; ++value)
            values << QString::fromUtf8(*value);
    }
    return values;
}

bool Device::setText(const char* name, const QString& value)
{
    const Option option = find(name);
    if (!option.holdsText() || !option.isSettable() || text(name) == value)
        return true;
    // Padded with NULs to the option's full size, since the device may write a corrected value
    // back into this buffer.
    QByteArray bytes = value.toUtf8().leftJustified(option.descriptor->size, '\0');
    return sane_control_option(m_handle, option.index, SANE_ACTION_SET_VALUE, bytes.data(), nullptr)
        == SANE_STATUS_GOOD;
}

double Device::number(const char* name) const
{
    const Option option = find(name);
    if (!option.holdsNumber())
        return 0;
    SANE_Word word = 0;
    sane_control_option(m_handle, option.index, SANE_ACTION_GET_VALUE, &word, nullptr);
    return option.descriptor->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word;
}

bool Device::accepts(const char* name, double value) const
{
    const Option option = find(name);
    if (!option.holdsNumber())
        return false;
    const SANE_Word word = option.toWord(value);
    const auto& constraint = option.descriptor->constraint;
    if (option.descriptor->constraint_type == SANE_CONSTRAINT_RANGE)
        return word >= constraint.range->min && word <= constraint.range->max;
    // The first entry is the length: in {3, 75, 150, 300} the span covers the last three.
    if (option.descriptor->constraint_type == SANE_CONSTRAINT_WORD_LIST)
        return std::ranges::count(std::span(constraint.word_list + 1, constraint.word_list[0]), word) > 0;
    return true;
}

bool Device::setNumber(const char* name, double value)
{
    const Option option = find(name);
    if (!option.holdsNumber() || !option.isSettable())
        return true;
    SANE_Word word = option.toWord(value);
    if (option.descriptor->constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range& range = *option.descriptor->constraint.range;
        word = std::max(range.min, std::min(word, range.max));
    }
    // With a range of 75 to 600, a value of 1200 is 600 by now; if the device already has that,
    // nothing is sent.
    return word == option.toWord(number(name))
        || sane_control_option(m_handle, option.index, SANE_ACTION_SET_VALUE, &word, nullptr) == SANE_STATUS_GOOD;
}

} // namespace quorvan::acquisition
