/*
 * Turns link text into a LinkAddress and back without any name look-up. parseLinkAddress splits
 * off the scheme and an optional "//", then hands the rest to parseLinkValue. parseLinkValue
 * checks the value for its kind and uses isValidHost for TCP hosts. linkAddressText writes a
 * parsed link back in the short "scheme:value" form, which parseLinkAddress reads again.
 */
#include "linkaddress.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace w4 {

bool isValidHost(const QString &host)
{
    // 253 characters is the longest text a DNS name can have. Refusing empty text here keeps the
    // label loop below from ever seeing an empty name.
    if (host.isEmpty() || host.size() > 253)
        return false;
    QHostAddress address;
    // Any literal IPv4 or IPv6 address that QHostAddress accepts is a host, with no label rules
    // applied.
    if (address.setAddress(host))
        return true;
    // Each label has 1 to 63 characters, starts and ends with a letter or digit, and has hyphens
    // only inside.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    QString name = host;
    // One trailing dot is allowed. A second one leaves an empty label, which fails the pattern:
    // "a.b.." becomes "a.b.", whose last label is empty.
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    const QStringList labels = name.split(QLatin1Char('.'));
    for (const QString &l : labels)
        if (!label.match(l).hasMatch())
            return false;
    // All digits at the end is a mistyped address, not a name.
    return !digits.match(labels.last()).hasMatch();
}

bool parseLinkValue(LinkAddress::Kind kind, const QString &value, LinkAddress *link)
{
    // The kind, the raw value and the default port 23 are written before any check, so the link
    // holds them even when false is returned.
    link->kind = kind;
    link->target = value;
    link->port = 23;
    if (kind == LinkAddress::None)
        return false;
    if (kind == LinkAddress::Serial)
        return !value.isEmpty();
    if (kind == LinkAddress::Udp) {
        // The answers are told apart by their sender: an address, no name.
        const QHostAddress address(value);
        // Only IPv4 passes, since a name or IPv6 text parses to another protocol or none. The
        // stored target is QHostAddress's own text for it.
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
        link->target = address.toString();
        return true;
    }
    QString host = value;
    QString port;
    // Bracketed IPv6 is "[v6]" or "[v6]:port". A missing "]", text after it that does not start
    // with ":", or a bare "[v6]:" is refused.
    if (value.startsWith(QLatin1Char('['))) {
        const int close = value.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        host = value.mid(1, close - 1);
        const QString rest = value.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
        port = rest.mid(1);
        if (QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol || rest.size() == 1)
            return false;
    } else if (value.count(QLatin1Char(':')) > 1) {
        // A bare IPv6 address, on the default port.
        if (QHostAddress(value).protocol() != QAbstractSocket::IPv6Protocol)
            return false;
    } else if (value.contains(QLatin1Char(':'))) {
        // Exactly one colon means "host:port": "box.lan:2323" gives host "box.lan" and port
        // "2323", while "box.lan:" is refused.
        host = value.section(QLatin1Char(':'), 0, 0);
        port = value.section(QLatin1Char(':'), 1);
        if (port.isEmpty())
            return false;
    }
    if (!isValidHost(host))
        return false;
    if (!port.isEmpty()) {
        bool ok = false;
        const int n = port.toInt(&ok);
        // toInt accepts a sign, so the first character must be a digit and "+23" is refused. "0"
        // fails the lower bound and "65536" the upper one.
        if (!ok || n < 1 || n > 65535 || !port.at(0).isDigit())
            return false;
        link->port = quint16(n);
    }
    link->target = host;
    return true;
}

bool parseLinkAddress(const QString &text, LinkAddress *link)
{
    // With no colon, left(-1) returns the whole text as the scheme and rest stays empty. "tcp"
    // alone becomes Tcp with an empty value, which isValidHost refuses.
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString scheme = text.left(colon);
    QString rest = colon < 0 ? QString() : text.mid(colon + 1);
    if (rest.startsWith(QLatin1String("//"))) {
        rest = rest.mid(2);
        if (scheme != QLatin1String("serial") && rest.endsWith(QLatin1Char('/')))
            rest.chop(1);
    }
    LinkAddress::Kind kind = LinkAddress::None;
    if (scheme == QLatin1String("tcp"))
        kind = LinkAddress::Tcp;
    else if (scheme == QLatin1String("udp"))
        kind = LinkAddress::Udp;
    else if (scheme == QLatin1String("serial"))
        kind = LinkAddress::Serial;
    // An unknown scheme leaves kind None, which parseLinkValue refuses after filling the link.
    return parseLinkValue(kind, rest, link);
}

QString linkAddressText(const LinkAddress &link)
{
    switch (link.kind) {
    case LinkAddress::Serial:
        return QStringLiteral("serial:") + link.target;
    case LinkAddress::Udp:
        return QStringLiteral("udp:") + link.target;
    case LinkAddress::Tcp: {
        // A target holding a colon is an IPv6 address and is bracketed so a port can follow it.
        // Port 2323 on "::1" gives "tcp:[::1]:2323".
        const bool v6 = link.target.contains(QLatin1Char(':'));
        const QString host = v6 ? QStringLiteral("[%1]").arg(link.target) : link.target;
        // Port 23 is the value parseLinkValue fills in when none is given, so it is left out:
        // "tcp:box.lan".
        if (link.port == 23)
            return QStringLiteral("tcp:") + host;
        return QStringLiteral("tcp:%1:%2").arg(host).arg(link.port);
    }
    case LinkAddress::None:
        break;
    }
    return QString();
}

} // namespace w4
