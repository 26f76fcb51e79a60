// The prints of the quote and order window from its list: the print-type dialog with
// the prints of the kind, the report run over the listed documents or over the kind's
// tables, and the exports of the list. What the user types into the dialog reaches a
// report as a quoted value of its formula, never as text of a statement.
#include <QComboBox>
#include <QDate>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdEsporta.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStmpDoc.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

// A date of the dialog as a formula's date; empty when the box holds none.
QString dataFormula(const MaskEdBox* b) {
  const QDate d = DataDellaCasella(b);
  return d.isValid() ? FormulaData(d) : QString();
}

// Joins conditions one at a time: an empty part changes nothing, the first stands alone, and each
// later one is preceded by AND, so an optional filter can be passed without testing what is
// already there.
void aggiungi(QString& selezione, const QString& parte) {
  if (parte.isEmpty()) return;
  selezione = selezione.isEmpty() ? parte : selezione + QStringLiteral(" AND ") + parte;
}

}  // namespace

void frmPrdPO::Esporta(int kind) {
  // The list's documents with the columns the report shows beside the list's own.
  EsportaElenco(datMov, QStringLiteral("OrdPrev.rpt"), kind, QStringLiteral(", DATACONS, TOTIVA, TIPO, LOCALIT_CF, PROVINC_CF, FAX"));
}

// Runs in three steps: the dialog is filled with the options of the kind, the user chooses, and
// the option number is turned into a report name, table entries and a selection. The same number
// means different prints in different kinds, so a new or moved option needs its caption here and
// its test below changed together.
void frmPrdPO::StampaDoc() {
  // The card's print is the document's own form, not built yet.
  if (SchedaAperta()) return;
  const int k = codice();
  const bool ordini = k == 6 || k == 7;
  auto* d = new frmSqlXX(this);
  ErrSection s(QStringLiteral("Sect. StampaDoc()"));
  s.run([&] {
    d->setWindowTitle(DizionMsg(1281));
    if (ordini) {
      d->Tag = QStringLiteral("Stampe Ordini");
      d->Opzione(1, QStringLiteral("Stampa Videata"));
      d->Opzione(2, QStringLiteral("Ordinato per Articolo"));
      d->Opzione(3, QStringLiteral("Ordinato per Fornitore"));
      if (k == 7) {
        d->Opzione(4, QStringLiteral("Videata + dati"));
        d->Opzione(5, QStringLiteral("Tracciabilità (Ordini Cliente)"));
      } else {
        // Option 3 was captioned for suppliers just above for both order kinds; customer orders
        // caption it again here. Both still run the same branch below, which filters on Codice_CF.
        d->Opzione(3, QStringLiteral(" ''    ''  per Cliente"));
        d->Opzione(4, QStringLiteral("Ordinato Articolo/Cliente"));
        d->Opzione(5, QStringLiteral("Ordinabile a Fornitore"));
        d->Opzione(6, QStringLiteral("Videata + dati"));
        d->Opzione(7, QStringLiteral("Videata Scadenze Suddivise"));
        d->Opzione(8, QStringLiteral("Raggrupp. per Destinazione"));
        d->Opzione(9, QStringLiteral("Vendite/Costi e Margini"));
      }
      d->Check1->setToolTip(QStringLiteral("Anche Ordini già Evasi ..."));
      d->Check1->setText(QStringLiteral("Anche Ordini già Evasi ..."));
      d->Check1->show();
      d->Check2->show();
      d->Label1->show();
      d->Label2->show();
      d->MaskEdBox5->show();
      d->MaskEdBox3->show();
      d->Text3->show();
      d->MaskEdBox4->show();
    } else {
      d->Tag = QStringLiteral("Stampe Videate");
      if (k == 4000) {
        d->Opzione(1, QStringLiteral("Lista Offerte"));
      } else {
        d->Opzione(1, QStringLiteral("Stampa Videata"));
        d->Opzione(2, QStringLiteral("Videata + dati"));
        d->Opzione(3, QStringLiteral("Disponib. Materiale Magazzino"));
        d->Opzione(4, QStringLiteral("Vendite/Costi e Margini"));
        d->Check2->show();
        d->MaskEdBox3->show();
        d->MaskEdBox5->show();
      }
    }
    PeriodoDiStampa(d);
    d->Label3->setText(DizionMsg(972));
    d->Combo1->clear();
    d->Combo1->addItems({DizionMsg(973), DizionMsg(948)});
    d->Combo1->setCurrentIndex(0);
    d->Combo1->show();
    d->vrf->setText(QString::number(k));
    // A dialog that is not confirmed ends here, before any entry of the print request is touched.
    if (!StampaScelta(d)) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    const ContestoDitta ditta = ContestoDaGlobali();
    const bool intero = CnfAccesso && !check1->isChecked();
    const int scelta = d->Scelta();
    QString report, selezione;
    bool righeAperte = false;
    // The request is emptied before the entries below are filled: each branch sets just the ones
    // it needs, so a table or formula left by an earlier print would otherwise reach this report.
    SvuotaRichiesta();
    const QString dal = dataFormula(d->MaskEdBox1), al = dataFormula(d->MaskEdBox2);
    // The start date decides whether there is a period at all: an end date alone sets neither
    // formula. A start without an end runs from that day to Date(2999,12,31).
    if (!dal.isEmpty()) {
      StmpFrm[0] = QStringLiteral("Form1+") + dal;
      StmpFrm[1] = QStringLiteral("Form2+") + (al.isEmpty() ? QStringLiteral("Date(2999,12,31)") : al);
    }
    // From here on this text hides the method codice(), so the kind must be read from k.
    const QString codice = d->MaskEdBox5->text().trimmed();
    // A code of a party or an article: a party's code is a number.
    const auto codiceParte = [&](QString& cond, const char* campo) {
      // An empty box is accepted and leaves the condition as it was, so the report covers all
      // parties.
      if (codice.isEmpty()) return true;
      bool ok = false;
      const qlonglong n = codice.toLongLong(&ok);
      // The code must lie between 1 and the largest signed 32-bit integer. "12" gives
      // {tbMov.Codice_CF} = 12, while "0" or "12A" shows the message and returns false, and the
      // caller then prints nothing.
      if (!ok || n <= 0 || n > 2147483647) {
        MsgBox(DizionMsg(223), vbInformation, kProgramTitle);
        return false;
      }
      cond = QStringLiteral("{%1} = %2").arg(QLatin1String(campo)).arg(n);
      return true;
    };
    const QString sfx = SuffissoPO(Kind);
    // Fills the header entry and the row entry from the same two parts. With "OC" the first is
    // MOVIMENT+tbMovOC+tbMov followed by the kind's suffix, and the second is the same with
    // tbMovv.
    const auto tabelle = [&](const char* da) {
      StmpTab[0] = QStringLiteral("MOVIMENT+tbMov%1+tbMov%2").arg(QLatin1String(da), sfx);
      StmpTab[1] = QStringLiteral("MOVIMENT+tbMovv%1+tbMovv%2").arg(QLatin1String(da), sfx);
    };
    // These prints take their rows from the list query, handed over as an open recordset with no
    // selection. They return before the article, party, agent and open-row filters, so those boxes
    // have no effect on them.
    if (scelta == 1 || scelta == 7) {
      report = scelta == 7 ? QStringLiteral("OrdPrevScSd") : k == 4000 ? QStringLiteral("OrdiniF") : QStringLiteral("OrdPrev");
      const CondizioneSql q = ElencoStampaPO(ditta, Kind, {}, QStringLiteral(", DATACONS, TOTIVA, TIPO, LOCALIT_CF, PROVINC_CF, %1.FAX").arg(TestaPO(Kind)),
                                             intero);
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenParams(q.sql, q.params, CnMov);
      int mode = 99;
      QString none;
      StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa::Da(rs), StmpTab, StmpFrm, none, StmpOrd, StmpPar);
      return 0;
    }
    // One print under three numbers: option 2 for quotes, 6 for customer orders, 4 for supplier
    // orders. It must be caught before the chain below, where the numbers stand for other reports.
    const bool videataDati = (k == 5 && scelta == 2) || (k == 6 && scelta == 6) || (k == 7 && scelta == 4);
    if (videataDati) {
      const CondizioneSql q = ElencoStampaPO(ditta, Kind, {}, QStringLiteral(", TOTIVA, TIPO, CODICE_PAG, CODICE_CF"), intero);
      db::Recordset heads;
      heads.OpenParams(q.sql, q.params, CnMov);
      std::shared_ptr<db::Recordset> rows;
      StmpDoc(CnMov, heads, rows, RighePO(Kind), -1);
      return 0;
    }
    // Here the box holds an article code, which may contain letters, so it goes in as a quoted
    // literal and skips the numeric check used for parties.
    if (ordini && scelta == 2) {
      report = QStringLiteral("OrdPrevA");
      if (!codice.isEmpty()) selezione = QStringLiteral("{tbMovv.Codice} = ") + LetteraleFormula(codice);
      righeAperte = true;
      tabelle("OC");
    } else if (scelta == 3 || (k == 6 && scelta == 8)) {
      // Quotes share option 3 with the orders but have a report of their own. They leave
      // righeAperte false, so no open-row condition is added for them.
      if (k == 5) {
        report = QStringLiteral("PrevDisp");
      } else {
        report = scelta == 8 ? QStringLiteral("OrdPrevDest") : QStringLiteral("OrdPrevCF");
        righeAperte = true;
      }
      // Option 8 filters on the name typed in MaskEdBox3; option 3 filters on the numeric party
      // code.
      if (scelta == 8) {
        if (!d->MaskEdBox3->text().trimmed().isEmpty())
          selezione = QStringLiteral("{tbMov.Nomin_CF1} = ") + LetteraleFormula(d->MaskEdBox3->text().trimmed());
      } else if (!codiceParte(selezione, "tbMov.Codice_CF")) {
        return 0;
      }
      if (ordini && scelta == 3) tabelle("OC");
    } else if (k == 6 && scelta == 4) {
      report = QStringLiteral("OrdAC");
      StmpTab[0] = QStringLiteral("MOVIMENT+tbMovOF+tbMovOC");
      StmpTab[1] = QStringLiteral("MOVIMENT+tbMovvOF+tbMovvOC");
      righeAperte = true;
    } else if (ordini && scelta == 5) {
      if (k == 6) {
        report = QStringLiteral("OrdPrevF");
      } else {
        report = QStringLiteral("Tracciab");
        if (!codiceParte(selezione, "tbMov1.Codice_CF")) return 0;
      }
    } else if ((k == 5 && scelta == 4) || (k == 6 && scelta == 9)) {
      report = QStringLiteral("Margine2");
      // Fulfilled documents are excluded by this text itself. Since righeAperte stays false in
      // this branch, Check1 is not consulted, and the period is compared through the Form1 and
      // Form2 formulas.
      selezione = QStringLiteral("{@DtMov} >= {@Form1} AND {@DtMov} <= {@Form2} AND {tbMov.RUNDOC} = False");
      if (d->Check2->isChecked()) selezione += QStringLiteral(" AND {tbMovv.NUMERO} > 0");
      if (!d->MaskEdBox3->text().trimmed().isEmpty())
        selezione += QStringLiteral(" AND {tbMov.GRUPPO_MRC} = ") + LetteraleFormula(d->MaskEdBox3->text().trimmed());
      StmpTab[0] = QStringLiteral("-FATTURE+MOVIMENT+tbMovAC+tbMov%1").arg(sfx);
      StmpTab[1] = QStringLiteral("-FATTURE+MOVIMENT+tbMovvAC+tbMovv%1").arg(sfx);
    }
    // A choice that no branch claimed leaves the name empty, and the print stops instead of asking
    // for a file called just ".rpt".
    if (report.isEmpty()) return 0;
    if (d->Combo1->currentIndex() == 1) StmpFrm[2] = QStringLiteral("SINO+'NO'");
    // Added to whatever filter is already set. Party 12 with the box unticked gives
    // {tbMov.Codice_CF} = 12 AND {tbMovv.Quantita} > 0 AND {tbMovv.Run} = False AND {tbMov.RUNDOC}
    // = False.
    if (righeAperte && !d->Check1->isChecked())
      aggiungi(selezione, QStringLiteral("{tbMovv.Quantita} > 0 AND {tbMovv.Run} = False AND {tbMov.RUNDOC} = False"));
    // The agent's name box switches this filter on, but the code compared comes from Text3. With
    // the name blank a number in Text3 is ignored; with a name and no valid number, nothing is
    // printed.
    if (k != 5 && (scelta == 2 || scelta == 3) && !d->MaskEdBox4->text().trimmed().isEmpty()) {
      bool ok = false;
      const qlonglong agente = d->Text3->text().trimmed().toLongLong(&ok);
      if (!ok) {
        MsgBox(DizionMsg(223), vbInformation, kProgramTitle);
        return 0;
      }
      aggiungi(selezione, QStringLiteral("{tbMov.Codice_AG} = %1").arg(agente));
      StmpFrm[5] = QStringLiteral("RifAgente+") +
                   LetteraleFormula(DizionMsg(900) + QStringLiteral(": ") + QString::number(agente) + QLatin1Char(' ') + d->MaskEdBox4->text().trimmed());
    }
    int mode = 0;
    // With no recordset as its source, the report works from the table entries, narrowed by the
    // selection built above.
    StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
    return 0;
  });
  // Each return inside the lambda leaves only the lambda, so the dialog is also freed after a
  // cancel or a refused code.
  delete d;
}
