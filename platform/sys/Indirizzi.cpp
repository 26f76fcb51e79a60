/*
 * Turns address text into one 16-byte form, so that a single loopback test serves both IPv4 and
 * IPv6 and a host check needs no name lookup.
 */
#include "platform/sys/Indirizzi.h"

#include <arpa/inet.h>
#include <cstring>

namespace morvo::sys {

std::optional<Indirizzo> LeggiIndirizzo(const QString& text) {
  QString t = text.trimmed();
  if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) t = t.mid(1, t.size() - 2);
  // inet_pton takes no zone, so "fe80::1%eth0" is read as "fe80::1"; addresses differing only in
  // zone compare equal.
  if (const qsizetype scope = t.indexOf(QLatin1Char('%')); scope > 0) t.truncate(scope);
  const QByteArray s = t.toLatin1();
  Indirizzo a{};
  in_addr v4{};
  if (inet_pton(AF_INET, s.constData(), &v4) == 1) {
    a[10] = a[11] = 0xff;
    std::memcpy(a.data() + 12, &v4, 4);
    return a;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, s.constData(), &v6) == 1) {
    std::memcpy(a.data(), &v6, 16);
    return a;
  }
  return std::nullopt;
}

bool Loopback(const Indirizzo& a) {
  static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::memcmp(a.data(), mapped, 12) == 0) return a[12] == 127;
  for (int i = 0; i < 15; ++i)
    if (a[i] != 0) return false;
  return a[15] == 1;
}

bool HostLocale(const QString& host) {
  if (host.trimmed().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const auto a = LeggiIndirizzo(host);
  return a && Loopback(*a);
}

}  // namespace morvo::sys
