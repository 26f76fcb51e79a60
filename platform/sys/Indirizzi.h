#pragma once
// Network addresses as texts (a server's name, what the server says of a connection's
// two ends): parsed and compared without the toolkit's network library, which the
// program would otherwise load at its start for these few checks.
#include <QString>
#include <array>
#include <optional>

namespace morvo::sys {

// An IPv4 or IPv6 address, IPv4 kept as its IPv6-mapped form so the two compare.
using Indirizzo = std::array<unsigned char, 16>;

// The address a text gives ("192.168.1.5", "::1", "[::1]", "fe80::1%eth0"); none for a
// host name or anything else.
std::optional<Indirizzo> LeggiIndirizzo(const QString& text);
// 127.0.0.0/8 or ::1 (also as ::ffff:127.x.x.x).
bool Loopback(const Indirizzo& a);
// "localhost" or a loopback address.
bool HostLocale(const QString& host);

}  // namespace morvo::sys
