// The article list of the line-entry dialog: its search boxes, the composite and
// supplier-code searches, the condition dialog, sorting and stepping, naming a new
// article in place, and what follows a change of the current article.
#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/MdStdFido.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}  // namespace

// ---- When a search runs ---------------------------------------------------------------

void frmSeekA::entraRicerca(MaskEdBox* b) {
  if (CnfQrySel || CnfRicTab || b->text().isEmpty()) return;
  QSignalBlocker quiet(b);
  b->clear();
}

void frmSeekA::cercaAllaModifica(MaskEdBox* b) {
  const bool vuoto = b->text().trimmed().isEmpty();
  // With CnfRicTab the code and description boxes search at once only when emptied.
  if (CnfRicTab && !(vuoto && (b == MaskEdBox6 || b == MaskEdBox7))) return;
  if (b == MaskEdBox6)
    VerSql(b, QStringLiteral("CODICE"));
  else if (b == MaskEdBox7)
    VerSql(b, QStringLiteral("DESCRIZION"));
  else if (b == MaskEdBox10)
    VerSql(b, QStringLiteral("CODICE1"));
  else if (b == MaskEdBox19)
    VerSql(b, QStringLiteral("CODDS"));
  else if (b == MaskEdBox11)
    VerSqlMask11();
}

void frmSeekA::cercaAllUscita(MaskEdBox* b) {
  if (b == MaskEdBox16) {
    MaskEdBox16_LostFocus();
    return;
  }
  if (!CnfRicTab) return;
  if (b == MaskEdBox11) {
    VerSqlMask11();
    return;
  }
  if (b->text().trimmed().isEmpty()) return;
  if (b == MaskEdBox6)
    VerSql(b, QStringLiteral("CODICE"));
  else if (b == MaskEdBox7)
    VerSql(b, QStringLiteral("DESCRIZION"));
  else if (b == MaskEdBox10)
    VerSql(b, QStringLiteral("CODICE1"));
  else if (b == MaskEdBox19)
    VerSql(b, QStringLiteral("CODDS"));
}

void frmSeekA::riprova(MaskEdBox* b) {
  if (b->isVisible()) b->setFocus();
  QSignalBlocker quiet(b);  // taking the character back is no new search
  if (!CnfRicTab)
    b->backspace();
  else
    b->clear();
}

void frmSeekA::salvaRigaInCorso() {
  const auto& rs = DatSeekA->Recordset();
  if (!rs || !rs->IsOpen() || bloccoArticolo) return;
  if (GridSeekA->DataChanged()) GridSeekA->CommitEdit();
  if (rs->EditMode() != db::adEditNone) rs->Update();
}

db::Connection& frmSeekA::connessione() {
  // The dialog's own connection: a search at every key costs no pool round trip.
  if (!CnSeekA || !CnSeekA->alive()) CnSeekA = Catalogo::Articoli().connessione();
  return *CnSeekA;
}

bool frmSeekA::leggiSu(DataControl* dc, const CondizioneSql& q, int subito, const QString& schermata) {
  try {
    if (subito > 0) {
      // A long list: its rows past the first screenful come on a pooled connection
      // of their own, which the dialog's connection could not lend while it searches.
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenAhead(q.sql, q.params, connessione().info(), subito, schermata);
      dc->SetRecordset(rs);
      return true;
    }
    // A search runs at every key, with the same few statements: each is parsed once on
    // the dialog's own connection and kept there, and one the server finds as good
    // planned once for every text (the composite search) is not planned at every key.
    db::ReusedStatements reuse(connessione());
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(q.sql, q.params, CnSeekA);
    dc->SetRecordset(rs);
    return true;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. QueryDB2() - ") + q.sql);
    return false;
  }
}

bool frmSeekA::apriElenco(const CondizioneSql& q, int subito, const QString& schermata) {
  return leggiSu(DatSeekA, q, subito, schermata);
}

// ---- Searches on one column -------------------------------------------------------------

void frmSeekA::VerSql(MaskEdBox* b, const QString& column) {
  if (lavoro_ || !DatSeekA->HasConnectionString()) return;
  const auto& rs = DatSeekA->Recordset();
  const bool emptyList = !rs || !rs->IsOpen() || rs->FetchedCount() == 0;
  if (b->text().trimmed().isEmpty() && CnfFastExe && CnfQrySel && emptyList) return;
  if (GridVar->isVisible()) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    salvaRigaInCorso();
    const QString raw = b->text().trimmed();
    const bool tutto = raw == QLatin1String("%") || raw == QLatin1String("%%") || raw == QLatin1String("*") || raw == QLatin1String("**");
    if (CnfLimitMg && (tutto || (CnfRicTab && column == QLatin1String("DESCRIZION") && !raw.isEmpty() && raw.size() < 4))) {
      MsgBox(DizionMsg(1510), vbInformation, kMorvo);
      {
        QSignalBlocker quiet(b);
        b->clear();
      }
      if (b->isVisible()) b->setFocus();
      return 0;
    }
    VrfApici(*b);
    const QString text = b->text().trimmed();
    const ContestoDitta ditta = ContestoDaGlobali();
    const QString suffisso = vrf8->Text().trimmed();
    if (CnfQrySel) {
      if (!apriElenco(ElencoColonnaSeekA(ditta, vrf->Text(), suffisso, column, text), PrimaSchermataSeekA(ditta, column, text),
                      SchermataColonnaSeekA(ditta, vrf->Text(), suffisso, column, text)))
        return -1;
      return 0;
    }
    if (emptyList || text.isEmpty()) return 0;
    CondizioneSql primo = PrimoColonnaSeekA(ditta, suffisso, column, text);
    QString key = QStringLiteral("tbArticoli.NUMERO");
    if (EsegueFindMltp(DatSeekA->ConnectionString(), QString(), primo.sql, *rs, key, primo.params) != 0) return -1;
    if (rs->Eof()) {
      MsgBox(DizionMsg(193), vbInformation, kMorvo);
      riprova(b);
    }
    return 0;
  });
}

// ---- The composite search -------------------------------------------------------------------

void frmSeekA::VerSqlMask11() {
  if (lavoro_ || !DatSeekA->HasConnectionString()) return;
  const QString code = vrf->Text().trimmed();
  if (CodiceSeekATra(code, {"9", "15", "60", "0", "00"})) return;
  const auto& rs = DatSeekA->Recordset();
  const bool emptyList = !rs || !rs->IsOpen() || rs->FetchedCount() == 0;
  const QString text = MaskEdBox11->text().trimmed();
  if ((CnfFindA > 5 || !CnfQrySel) && (text.isEmpty() || (emptyList && !CnfFastExe))) return;
  ErrSection s(QStringLiteral("Sect. VerSqlMask11()"));
  s.run([&] {
    PointerGuard wait(PointerGuard::Hourglass);
    salvaRigaInCorso();
    const ContestoDitta ditta = ContestoDaGlobali();
    const QString suffisso = vrf8->Text().trimmed();
    const auto rifiuta = [&](int msg) {
      MsgBox(DizionMsg(msg), vbInformation, kMorvo);
      riprova(MaskEdBox11);
    };

    if (CnfFindA == 4) {
      // A code followed by a variant code; each search starts with no article found.
      if (text.isEmpty()) {
        if (!apriElenco(ElencoTuttoSeekA(ditta, suffisso))) return -1;
        return 0;
      }
      // The longest beginning that is a code, and its first article, as the list.
      if (!leggiSu(DatSeekA, CodicePiuLungoSeekA(ditta, suffisso, text))) return -1;
      db::Recordset* a = Articolo();
      if (!a) {
        // Nothing begins the text: the list is left empty.
        if (text.size() == 1) rifiuta(224);
        return 0;
      }
      if (a->Value(QStringLiteral("K_PREFISSO")).toInt() >= text.size()) {
        // The whole text begins codes: they are the list.
        if (!apriElenco(ElencoCodiceSeekA(ditta, suffisso, text))) return -1;
        return 0;
      }
      const qlonglong numero = a->Value(QStringLiteral("NUMERO")).toLongLong();
      const QString codice = Testo(a->Value(QStringLiteral("CODICE"))).trimmed();
      if (text.size() < codice.size()) {
        rifiuta(224);
        return 0;
      }
      const QString variante = text.mid(codice.size()).trimmed();
      if (!leggiSu(DatSeekVV, VarianteArticoloSeekA(numero, variante))) return -1;
      if (!DatSeekVV->Recordset() || DatSeekVV->Recordset()->RecordCount() == 0) rifiuta(191);
      return 0;
    }

    CondizioneSql elenco;
    QVariant trovato;  // the article the list moves on when it is not read again
    bool daCodice = false;
    if (CnfFindA > 5) {
      if (!leggiSu(DatCodQta, CodiciQuantitaSeekA(text))) return -1;
      const auto& q = DatCodQta->Recordset();
      if (!q || q->RecordCount() == 0) {
        rifiuta(192);
        return 0;
      }
      q->MoveFirst();
      trovato = q->Value(QStringLiteral("NUMERO"));
      elenco = ElencoNumeroSeekA(ditta, suffisso, trovato, true);
      daCodice = true;
    } else if (CnfQrySel) {
      elenco = ElencoCodiceAlternativoSeekA(ditta, suffisso, text);
    } else {
      if (!leggiSu(DatSeekCodA, CodiceAlternativoSeekA(text))) return -1;
      const auto& a = DatSeekCodA->Recordset();
      if (!a || a->RecordCount() == 0) {
        rifiuta(192);
        return 0;
      }
      a->MoveFirst();
      if (a->Value(0).isNull()) return 0;
      trovato = a->Value(0);
    }
    if (CnfQrySel) {
      if (!apriElenco(elenco)) return -1;
    } else {
      if (emptyList) return 0;
      rs->MoveFirst();
      rs->Find(QStringLiteral("NUMERO = ") + QString::number(trovato.toLongLong()));
      if (rs->Eof()) {
        rifiuta(224);
        return 0;
      }
    }
    // Set once the list stands on the article: its quantity goes into the quantity box.
    if (daCodice) qtaDaCodice = true;
    return 0;
  });
}

// ---- The supplier's code ---------------------------------------------------------------------

void frmSeekA::MaskEdBox16_LostFocus() {
  VrfApici(*MaskEdBox16);
  const auto& rs = DatSeekA->Recordset();
  if (MaskEdBox16->text().trimmed().isEmpty() || !rs || !rs->IsOpen() || rs->RecordCount() == 0) return;
  ErrSection s(QStringLiteral("Sect. MaskEdBox16_LostFocus()"));
  s.run([&] {
    salvaRigaInCorso();
    const std::optional<QVariant> numero = ArticoloCodiceFornitore(connessione(), MaskEdBox16->text().trimmed());
    if (!numero) {
      MsgBox(DizionMsg(192), vbInformation, kMorvo);
      if (MaskEdBox16->isVisible()) MaskEdBox16->setFocus();
      return 0;
    }
    if (!apriElenco(ElencoNumeroSeekA(ContestoDaGlobali(), vrf8->Text().trimmed(), *numero, false))) return -1;
    return 0;
  });
}

// ---- The condition dialog, sorting and stepping -----------------------------------------------

void frmSeekA::GridSeekA_MouseUp() {
  if (Tag.trimmed() == QLatin1String("0")) return;
  if (MaskEdBox1->isEnabled() && Cmd1->isEnabled()) return;
  if (!FinestreDialogoSeekA.condizioni) return;
  ErrSection s(QStringLiteral("Sect. GridSeekA_MouseUp()"));
  s.run([&] {
    CondizioneSql cond;
    if (!FinestreDialogoSeekA.condizioni(*this, cond)) return 0;
    salvaRigaInCorso();
    if (!apriElenco(ElencoCondizioneSeekA(ContestoDaGlobali(), vrf8->Text().trimmed(), cond))) return -1;
    if (DatSeekA->Recordset()->RecordCount() == 0) posizioneSalvata = QVariant();
    return 0;
  });
}

void frmSeekA::Ordina(const QString& order) {
  Tool* a = Strumento(QStringLiteral("Ordina Codice"));
  Tool* b = Strumento(QStringLiteral("Ordina Descrizione"));
  a->SetEnabled(false);
  b->SetEnabled(false);
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    salvaRigaInCorso();
    if (!apriElenco(ElencoOrdinatoSeekA(ContestoDaGlobali(), vrf->Text().trimmed(), vrf8->Text().trimmed(), order))) return -1;
    return 0;
  });
  a->SetEnabled(true);
  b->SetEnabled(true);
}

void frmSeekA::Giu() {
  const auto& rs = DatSeekA->Recordset();
  if (!rs || !rs->IsOpen()) return;
  const int p = rs->AbsolutePosition();
  if (p >= 1 && p < rs->RecordCount()) rs->MoveNext();
}

void frmSeekA::Su() {
  const auto& rs = DatSeekA->Recordset();
  if (!rs || !rs->IsOpen()) return;
  if (rs->AbsolutePosition() > 1) rs->MovePrevious();
}

// ---- Naming a new article in the list ----------------------------------------------------------

void frmSeekA::righeColonne() {
  if (Tag.trimmed() == QLatin1String("0")) return;
  db::Recordset* a = Articolo();
  const QString nuovo = CnfAutoCdA.trimmed();
  // The least list (NUMERO, VARVAR, DIST) names no article to rename.
  GridSeekA->AllowUpdate = a && !nuovo.isEmpty() && a->HasField(QStringLiteral("CODICE")) &&
                           Testo(a->Value(QStringLiteral("CODICE"))).trimmed().startsWith(nuovo, Qt::CaseInsensitive);
}

void frmSeekA::dopoIlNome(int col) {
  db::Recordset* a = Articolo();
  if (!a || (col != 0 && col != 1)) return;
  ErrSection s(QStringLiteral("Sect. GridSeekA_BeforeColUpdate()"));
  s.run([&] {
    const QString field = col == 0 ? QStringLiteral("CODICE") : QStringLiteral("DESCRIZION");
    QString value = Testo(a->Value(field)).trimmed().toUpper().left(col == 0 ? 15 : 50);
    // A refused name leaves the row as it was, on its new-record code.
    const auto ritorna = [&] {
      a->CancelUpdate();
      MsgBox(DizionMsg(159), vbInformation, kMorvo);
    };
    if (col == 0) {
      if (value.isEmpty()) value = CnfAutoCdA.trimmed();
      // A code another article has, in the list or not, is refused.
      auto cn = Catalogo::Articoli().connessione();
      if (CodiceUsato(*cn, value, long(Numero(a->Value(QStringLiteral("NUMERO")))))) {
        ritorna();
        GridSeekA->viewport()->update();
        return 0;
      }
    }
    a->SetValue(field, value);
    try {
      a->Update();
    } catch (const MorvoError& e) {
      // Two workstations naming at once: the code index refuses the second.
      if (MessaggioUtente(e) != 159) throw;
      ritorna();
    }
    GridSeekA->viewport()->update();
    return 0;
  });
}

// ---- The current article changed --------------------------------------------------------------

void frmSeekA::aggiornaNota() {
  db::Recordset* a = Articolo();
  Label11->setText(a && a->HasField(QStringLiteral("NOTE")) ? Testo(a->Value(QStringLiteral("NOTE"))).trimmed() : QString());
}

void frmSeekA::DatSeekA_MoveComplete(int reason) {
  AdoNumRec(DatSeekA, reason);
  aggiornaNota();
  righeColonne();
  if (Tag.trimmed() == QLatin1String("0")) return;
  ErrSection s(QStringLiteral("Sect. DatSeekA_MoveComplete()"));
  s.run([&] {
    const QString c = vrf->Text().trimmed();
    qtaDaCodice = false;
    Combo1->setEnabled(false);
    const bool tiene = CodiceSeekATra(c, {"000", "400"}) ||
                       (!MaskEdBox1->isEnabled() &&
                        CodiceSeekATra(c, {"55", "56", "57", "58", "66", "67", "68", "155", "156", "157", "601", "606", "2000",
                                           "2001", "2002", "2005", "2006", "2010", "2100", "3000", "3100", "3500", "8000"}));
    if (!tiene) Cmd1->setEnabled(false);
    db::Recordset* a = Articolo();
    if (a) {
      if (MaskEdBox1->isEnabled() && HScroll1->isEnabled()) {
        const double q = NumeroMostrato(MaskEdBox1->text());
        if (q > 1) MaskEdBox1->SetText(QStringLiteral("1"));
      }
      FermaLampeggio();
      const bool dist = Vero(a->Value(QStringLiteral("DIST")));
      Tool* lavoro = Strumento(QStringLiteral("Conto Lav."));
      if (CodiceSeekATra(c, {"8", "12"})) lavoro->SetEnabled(dist);
      if (!dist) lavoro->SetChecked(false);
      Text1->SetText(QString());
      Text4->SetText(QString());
    }
    if (!MaskEdBox2->isEnabled() && !MaskEdBox3->isEnabled()) {
      if (CnfNoteArt) Strumento(QStringLiteral("Note"))->SetChecked(true);
      for (const char* n : {"Materiali", "Distinta Base"}) {
        Tool* t = Strumento(QString::fromLatin1(n));
        t->SetEnabled(false);
        t->SetChecked(false);
      }
      Strumento(QStringLiteral("Lingua"))->SetEnabled(false);
      bool ok = false;
      const int n = c.toInt(&ok);
      const bool escluso = c.isEmpty() || CodiceSeekATra(c, {"0", "9", "15", "400", "401", "402", "403"}) ||
                           (ok && n >= 2000 && n != 3000 && n != 3001);
      if (a && Vero(a->Value(QStringLiteral("DIST"))) && !escluso) {
        for (const char* x : {"Materiali", "Distinta Base", "Lingua"}) Strumento(QString::fromLatin1(x))->SetEnabled(true);
        if (CnfNoteDist) {
          Strumento(QStringLiteral("Note"))->SetChecked(false);
          Strumento(QStringLiteral("Distinta Base"))->SetChecked(true);
        }
      }
    }
    return 0;
  });
}
