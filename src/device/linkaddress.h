#pragma once

#include <QString>

// Where a processor is reached, as a user writes it: "tcp:HOST[:PORT]",
// "udp:ADDRESS" or "serial:PATH" (also as a URL, "tcp://HOST:PORT",
// "serial:///dev/ttyUSB0"). Checked without any look-up, so a mistyped host is
// refused at once instead of being tried for seconds.
namespace w4 {

struct LinkAddress
{
    enum Kind { None, Serial, Tcp, Udp } kind = None;
    QString target;    // port path, host, or IPv4 address
    quint16 port = 23; // TCP only
    // TCP and UDP read the processor's state back; a serial line cannot.
    bool canRead() const { return kind == Tcp || kind == Udp; }
    bool operator==(const LinkAddress &o) const
    {
        return kind == o.kind && target == o.target && (kind != Tcp || port == o.port);
    }
    bool operator!=(const LinkAddress &o) const { return !(*this == o); }
};

// A host a connection can be tried with: an IPv4 or IPv6 address, or a name of
// dot-separated labels of letters, digits and hyphens.
bool isValidHost(const QString &host);

// The value of one kind of link, as an option gives it: "PATH" for serial,
// "HOST[:PORT]" or "[IPv6][:PORT]" for TCP, an IPv4 address for UDP.
bool parseLinkValue(LinkAddress::Kind kind, const QString &value, LinkAddress *link);

// A whole link text with its scheme.
bool parseLinkAddress(const QString &text, LinkAddress *link);

// The link as parseLinkAddress reads it back; TCP's port is written only when it
// is not 23.
QString linkAddressText(const LinkAddress &link);

} // namespace w4
