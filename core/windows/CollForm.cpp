/*
 * Keeps an ordered list of open windows under text keys and translates between window codes and
 * their key words. The list does not own its windows: each entry holds a QPointer, which turns
 * null when the window is destroyed, while the entry itself stays until it is removed or the list
 * is cleared. Lookups by key all go through one linear search that ignores case. The single
 * program-wide list is also emptied by a reset function registered at static initialization.
 */
#include "core/windows/CollForm.h"

#include <QHash>
#include <utility>

#include "core/engine/Globals.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {
const QString kSource = QStringLiteral("CollForm");

// The whole vocabulary of window keys.
const std::pair<int, const char*> kKeys[] = {
    {0, "Zero"}, {1, "Uno"}, {2, "Due"}, {5, "Cinque"}, {6, "Sei"}, {7, "Sette"}, {8, "Otto"}, {9, "Nove"},
    {10, "Dieci"}, {11, "Undici"}, {12, "Dodici"}, {13, "Tredici"}, {14, "Quattordici"}, {15, "Quindici"},
    {16, "Sedici"}, {17, "Diciasette"}, {18, "Diciotto"}, {19, "Dicianove"}, {20, "Venti"}, {22, "Ventidue"},
    {23, "Ventitre"}, {24, "Ventiquatt"}, {29, "Ventinove"}, {30, "Trenta"}, {33, "Trentatre"}, {36, "Trentasei"},
    {37, "Trentasette"}, {38, "Trentaotto"}, {40, "Quaranta"}, {41, "Quarantauno"}, {42, "Quarantadue"},
    {50, "Cinquanta"}, {51, "Cinquantuno"}, {52, "Cinquantdue"}, {53, "Cinquanttre"}, {54, "Cinquantqua"},
    {55, "Cinquantcin"}, {60, "Sessanta"}, {70, "Settanta"}, {71, "Settantuno"}, {72, "Settantdue"},
    {75, "Settantcin"}, {100, "Cento"}, {150, "Centocinqua"}, {200, "Duecento"}, {201, "Duecentouno"},
    {203, "Duecentotre"}, {204, "Duecentoqua"}, {300, "Trecento"}, {301, "Trecentouno"}, {302, "Trecentodue"},
    {304, "Trecentoquat"}, {307, "Trecentosett"}, {308, "Trecentoott"}, {310, "Trecentodie"},
    {400, "Quattrocento"}, {401, "Quattrocuno"}, {402, "Quattrocdue"}, {403, "Quattroctre"},
    {404, "Quattrocqua"}, {405, "Quattroccin"}, {500, "Cinquecento"}, {600, "Seicento"}, {601, "Seicentouno"},
    {602, "Seicentodue"}, {603, "Seicentotre"}, {604, "Seicentoqua"}, {608, "Seicentoott"},
    {609, "Seicentonov"}, {610, "Seicentodie"}, {801, "Ottocentouno"}, {1001, "Milleuno"}, {1002, "Milledue"},
    {1003, "Milletre"}, {1004, "Millequattro"}, {1005, "Millecinque"}, {1006, "Millesei"},
    {1010, "Milledieci"}, {2000, "Duemila"}, {2001, "Duemilauno"}, {2002, "Duemiladue"}, {2003, "Duemilatre"},
    {2004, "Duemilaquatt"}, {2005, "Duemilacinq"}, {2006, "Duemilasei"}, {2007, "Duemilasette"},
    {2020, "Duemilaventi"}, {2021, "Duemilaventu"}, {2022, "Duemilaventd"}, {2030, "Duemilatrent"},
    {2200, "Duemiladuece"}, {2300, "Duemilatrece"}, {3000, "Tremila"}, {3001, "Tremilauno"},
    {3002, "Tremiladue"}, {3004, "Tremilaquatt"}, {3006, "Tremilasei"}, {3010, "Tremiladieci"},
    {3020, "Tremilaventi"}, {3100, "Tremilacento"}, {3101, "Tremilacentu"}, {3102, "Tremilacentd"},
    {3500, "Tremilacinq"}, {3600, "Tremilaseic"}, {4000, "Quattromila"}, {4001, "Quattromilu"},
    {5002, "Cinquemildue"}, {5003, "Cinquemiltre"}, {5004, "Cinquemilqua"}, {6001, "Seimilauno"},
    {7000, "Settemila"}, {7003, "Settemilatre"}, {7004, "Settemilaqua"}, {9000, "Novemila"},
    {9001, "Novemilauno"}, {9012, "Novemiladodi"},
};
}  // namespace

qsizetype FormRegistry::indexOf(const QString& key) const {
  for (qsizetype i = 0; i < entries_.size(); ++i)
    if (entries_[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The key is not checked against the vocabulary, and an empty key is accepted like any other. A
// key stays in use even after its window is destroyed, until its entry is removed. On a duplicate
// the throw comes before the append, so the existing entry is kept.
void FormRegistry::Add(QWidget* window, const QString& key) {
  if (indexOf(key) >= 0) throw MorvoError(ERR_KEY_IN_USE, kSource, ErrorText(ERR_KEY_IN_USE));
  entries_.append({key, window});
}

// A key that is present can still give nullptr, when its window was destroyed and the entry
// remained.
QWidget* FormRegistry::Item(const QString& key) const {
  const qsizetype i = indexOf(key);
  if (i < 0) throw MorvoError(ERR_INVALID_CALL, kSource, ErrorText(ERR_INVALID_CALL));
  return entries_[i].window;
}

// With three entries, position 1 reads index 0 and position 3 reads index 2, while 0 and 4 fail.
QWidget* FormRegistry::Item(int position) const {
  if (position < 1 || position > Count()) throw MorvoError(ERR_SUBSCRIPT, kSource, ErrorText(ERR_SUBSCRIPT));
  return entries_[position - 1].window;
}

void FormRegistry::Remove(const QString& key) {
  const qsizetype i = indexOf(key);
  if (i < 0) throw MorvoError(ERR_INVALID_CALL, kSource, ErrorText(ERR_INVALID_CALL));
  entries_.remove(i);
}

// Later entries move down by one: after Remove(1) the old second entry is at position 1. A loop
// that removes by position should therefore run from Count() down.
void FormRegistry::Remove(int position) {
  if (position < 1 || position > Count()) throw MorvoError(ERR_SUBSCRIPT, kSource, ErrorText(ERR_SUBSCRIPT));
  entries_.remove(position - 1);
}

bool FormRegistry::Contains(const QString& key) const { return indexOf(key) >= 0; }

// nullptr means either that the key is absent or that its window is gone; Contains tells the two
// apart.
QWidget* FormRegistry::Find(const QString& key) const {
  const qsizetype i = indexOf(key);
  return i < 0 ? nullptr : entries_[i].window.data();
}

// Compares the window's object name, not the key, and case matters here. An entry whose window is
// destroyed has no name left to read and is passed over, so it leaves only by key, by position or
// with Clear.
void FormRegistry::RemoveByName(const QString& formName) {
  for (qsizetype i = 0; i < entries_.size(); ++i)
    if (entries_[i].window && entries_[i].window->objectName() == formName) {
      // Returning at once leaves a second window of the same name registered, and no index is used
      // after the shift.
      entries_.remove(i);
      return;
    }
}

void ScaricaForm(const QString& formName) { CollForm.RemoveByName(formName); }

// Code 3, for example, has no word and gives an empty string.
QString ChiaveForm(int code) {
  for (const auto& [c, k] : kKeys)
    if (c == code) return QString::fromLatin1(k);
  return QString();
}

// The whole word must match, in any case: "sei" gives 6, and "Seicento" gives 600.
int CodiceForm(const QString& key) {
  for (const auto& [c, k] : kKeys)
    if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return c;
  // The failure value cannot be 0, because 0 is the code of "Zero".
  return -1;
}

namespace {
// The registry empties with the rest of the program-wide state.
const bool kAzzeramento = (RegistraAzzeramento([] { CollForm.Clear(); }), true);
}  // namespace
