/*
 * Turns the rights stored for a user into yes or no answers, global flags and the state of the
 * menu bar. VerifUT, for windows, is lenient about an empty right, while VerifUTQuery, for writing
 * queries, refuses whatever is not plainly granted. DirittiMenu works from broad to narrow: it
 * switches whole bands first and then single tools, so a later step overrides an earlier one and
 * their order matters.
 */
#include "core/windows/MdDiritti.h"

#include "core/engine/MdAccesso.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

// A right never filled in (null) counts as granted; only 0, or a text that is no number, refuses.
bool granted(const QVariant& v) { return v.isNull() || v.toInt() != 0; }

void enableAll(ActiveBar& bar, const QString& band, bool enabled) {
  for (Tool* t : bar.Bands(band)->tools())
    if (t->kind() != Tool::Separator) t->SetEnabled(enabled);
}

// The names are keys into the band and must match the tools' names, accents included, hence the
// UTF-8 conversion.
void enable(ActiveBar& bar, const QString& band, std::initializer_list<const char*> tools, bool enabled) {
  Band* b = bar.Bands(band);
  for (const char* name : tools) b->Tools(QString::fromUtf8(name))->SetEnabled(enabled);
}

}  // namespace

// ADMIN and SERVICE pass without a lookup. For the others, message 149 means that no right was
// found and 140 that it is refused.
bool VerifUT(int right) {
  const QString name = NomUtente.trimmed();
  if (name.compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) == 0 ||
      name.compare(QLatin1String("SERVICE"), Qt::CaseInsensitive) == 0)
    return true;
  try {
    bool found = false;
    const QVariant granting = DirittoFinestra(name, right, found);
    if (!found) {
      MsgBox(DizionMsg(149), vbInformation, QStringLiteral("Morvo"));
      return false;
    }
    if (!granted(granting)) {
      MsgBox(DizionMsg(140), vbInformation, QStringLiteral("Morvo"));
      return false;
    }
    return true;
  } catch (const MorvoError& e) {
    // A right that cannot be read is not given.
    VisErrSect(e, QStringLiteral("Sect. VerifUT()"));
    return false;
  }
}

// Stricter than VerifUT: no exception for ADMIN, no message on refusal, and the right must be
// exactly 1. Null or 2, which granted() accepts, are refused here.
bool VerifUTQuery() {
  if (NumUtente <= 0) return false;
  try {
    // Who signed in is the record the log-in read, not the name held in memory.
    const QString name = NomeUtenteNumero(NumUtente);
    if (name.isEmpty()) return false;
    // The name in memory must still be that of the signed-in number, otherwise nothing is granted.
    if (name.compare(NomUtente.trimmed(), Qt::CaseInsensitive) != 0) return false;
    bool found = false;
    const QVariant right = DirittoFinestra(name, kDirittoModificaQuery, found);
    return found && !right.isNull() && right.toInt() == 1;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. VerifUTQuery()"));
    return false;
  }
}

// Mode 1 leaves the other tools of "Impostazioni" enabled; a different mode disables them too. The
// three tools skipped below keep the state they have.
int DisattivaProd(ActiveBar& bar, int mode) {
  ErrSection sect(QStringLiteral("Sect. DisattivaProd()"));
  return sect.run([&] {
    bar.Bands(QStringLiteral("zToolbar1"))->SetVisible(false);
    bar.Bands(QStringLiteral("zToolbarA"))->SetVisible(false);
    for (const char* band : {"Calendari e Barcode", "Morvo", "Pianificazione", "Produzione", "Analisi"})
      enableAll(bar, QString::fromUtf8(band), false);
    for (Tool* t : bar.Bands(QStringLiteral("Impostazioni"))->tools()) {
      if (t->kind() == Tool::Separator) continue;
      const QString& n = t->Name();
      if (n == QLatin1String("Configura") || n == QLatin1String("Sistemazioni") || n == QLatin1String("Utenti e Password"))
        continue;
      t->SetEnabled(mode == 1);
    }
    bar.RecalcLayout();
    return 0;
  });
}

void DirittiMenu(ActiveBar& bar, const db::Recordset& utente, int tecn40, int menutil) {
  // These globals outlive the call.
  AbilBase = granted(utente.Value(QStringLiteral("A1")));
  AbilPian = granted(utente.Value(QStringLiteral("A2")));
  AbilComm = granted(utente.Value(QStringLiteral("A3")));
  AbilQual = granted(utente.Value(QStringLiteral("A4")));
  AbilScad = granted(utente.Value(QStringLiteral("A5")));
  AbilLP = granted(utente.Value(QStringLiteral("A6")));
  const bool c9 = granted(utente.Value(QStringLiteral("C9")));
  const bool a1 = AbilBase, a2 = AbilPian, a3 = AbilComm, a4 = AbilQual, a5 = AbilScad, a6 = AbilLP;

  // Has to come first: the steps below turn some of these tools, and zToolbar1, back on.
  if (!a1) DisattivaProd(bar, 1);

  // For both values 0 hides the whole menu entry and 1 takes away a single tool; other values
  // change nothing.
  if (tecn40 == 0)
    bar.Bands(QStringLiteral("zPrincipale"))->Tools(QStringLiteral("Tecnologia 4.0"))->SetVisible(false);
  else if (tecn40 == 1)
    bar.Bands(QStringLiteral("Tech 40"))->Tools(QStringLiteral("Invio Dati2"))->SetVisible(false);
  if (menutil == 0)
    bar.Bands(QStringLiteral("zPrincipale"))->Tools(QStringLiteral("Utilità"))->SetVisible(false);
  else if (menutil == 1)
    bar.Bands(QStringLiteral("Utilità"))->Tools(QStringLiteral("Genera Commesse/Carichi Produz."))->SetEnabled(false);

  enable(bar, QStringLiteral("Calendari e Barcode"), {"Stampa", "Configura Etichette"}, a1 || a3 || a5);
  if (a1 || a3) enable(bar, QStringLiteral("Calendari e Barcode"), {"Calendari Produttivi", "Barcode"}, true);

  enable(bar, QStringLiteral("Impostazioni"), {"Elaborazione"}, true);

  if (!a4) {
    enableAll(bar, QStringLiteral("Qualità"), false);
    enable(bar, QStringLiteral("Impostazioni"), {"Barra qualità"}, false);
  }

  if (!(a2 && a5 && a3)) {
    enableAll(bar, QStringLiteral("Pianificazione"), a2);
    // The whole band first, then the two groups that need a right of their own. With a2 alone the
    // band is on, but the deadline tools and the a3 tools go off again.
    enableAll(bar, QStringLiteral("Morvo"), a2 || a5 || a3);
    enable(bar, QStringLiteral("Morvo"), {"Scadenzario Ordini Cliente", "Scadenzario Ordini Fornitore", "Stati Lavorazione"}, a5);
    enable(bar, QStringLiteral("Morvo"), {"Auto-Fatture", "Listini Speciali"}, a3);
  }

  // Must stay before the step for users who only record times, which enables "Rilevamento Tempi
  // Commesse" again after a missing a3 has disabled it here.
  if (!(a3 && a6)) {
    enable(bar, QStringLiteral("Produzione"),
           {"Carico da Produzione", "Fabbisogno Prelievo", "Movimenti", "Preventivi Produz.", "Commesse",
            "Rilevamento Tempi Commesse", "Elenco ..."},
           a3);
    enable(bar, QStringLiteral("Produzione"), {"Liste Prelievo"}, a6);
    if (a1 || a3)
      enable(bar, QStringLiteral("Analisi"),
             {"Analisi Commesse", "Monitor Commesse", "Stampe +++", "Stampe Varie", "BI", "Microsoft Project"}, true);
  }

  if (!a1 && !a3 && !a6 && !a2) enableAll(bar, QStringLiteral("Utilità"), false);

  // A user who only records times.
  if (c9 && !a1 && !a3)
    enable(bar, QStringLiteral("Produzione"), {"Rilevamento Tempi", "Rilevamento Tempi Commesse", "... Tempi +++Commesse"},
           true);

  const bool buttons = a1 || a3 || a2;
  // Overrides the hiding done by DisattivaProd: without a1 the toolbar still shows for a2 or a3.
  bar.Bands(QStringLiteral("zToolbar1"))->SetVisible(buttons);
  if (buttons && CnfBarraPuls) {
    // A button that serves two rights is hidden only when both are missing. With a2 alone, 84
    // shows while 82, 90 and 92 are hidden.
    const auto hidden = [&](int id) {
      switch (id) {
        case 82: case 102: case 103: return !a1 && !a3;
        case 84: case 85: case 87: case 88: return !a1 && !a2;
        case 90: case 91: case 94: return !a1;
        case 92: case 93: return !a3;
        case 104: return !a6;
        case 175: case 176: return !a5;
        default: return false;
      }
    };
    // Goes through every band, not just the toolbar. Ids from 82 to 176 that the switch does not
    // list are made visible, except 154, which is left as it is.
    for (Band* b : bar.bands())
      for (Tool* t : b->tools())
        if (t->Id() >= 82 && t->Id() <= 176 && t->Id() != 154) t->SetVisible(!hidden(t->Id()));
  }
  // Last, so that the layout takes in the visibility changes made above.
  bar.RecalcLayout();
}
