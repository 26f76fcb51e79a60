// "Stampa" (F8) of the warehouse-document window. On the card: a movement as its
// card report with the rows the window shows, a goods-received note, a delivery note
// or an accompanying invoice as a report of its head, rows and totals (the documents'
// own layouts are not built). On the list: the print-type dialog of the kind, the
// list as shown, the documents with their rows, the movements by article or by cause,
// the warehouse journal (then marked as printed after two questions) and the stock
// card; of delivery notes and accompanying invoices also the turnover by customer, the
// shipments by carrier and the sales statistics. What the user types reaches a report as a quoted value of its formulas or of
// its selection, never as text of a statement.
#include <QDate>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStmpDoc.h"
#include "warehouse/engine/MdEvasMov.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/windows/GestSelettori.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

namespace {

// Prints from the window along two paths: with the card open it reports the current document,
// otherwise it sets up a choice dialog by Kind and builds the report chosen there. Both paths call
// SvuotaRichiesta, fill the shared StmpTab and StmpFrm entries as the report needs and hand them
// to StampRpt with a selection. The list reports run the list's own query again with extra
// columns, while the others narrow the data through report formulas built from the dialog's boxes.
// Printing the warehouse journal is the one choice that goes on to mark data.
QString testo(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }

}  // namespace

// The card path returns before the dialog is created. Inside the lambdas a return 0 leaves only
// the lambda, so an early exit from the list path still reaches the deletion of the dialog at the
// end.
void frmPrdMov::StampMov() {
  db::Recordset* h = Testa();
  ErrSection s(QStringLiteral("Sect. StampMov()"));
  if (SchedaAperta()) {
    if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) return;
    s.run([&] {
      // A cell still in edit goes through VerifGridEdt before anything is read, because the
      // movement report takes its rows from datMovv.
      if (gridMovv->InModifica()) VerifGridEdt(datMovv, gridMovv);
      // The header's edits of dates, party and accounting data set check2. When it is set,
      // delivery notes and invoices pass through CalcolaDoc first, so the report is made after the
      // recalculation.
      if (check2->isChecked() && (Kind == 12 || Kind == 13)) CalcolaDoc();
      SvuotaRichiesta();
      QString selezione;
      int mode = 0;
      if (Kind == 2) {
        // The array counts from zero and the formula names from one: f(0, "NUMERO") fills
        // StmpFrm[0] with form1+ and the trimmed number as a quoted literal. Formulas 5 and 6 are
        // written by hand because their values need converting first.
        const auto f = [&](int i, const char* col) {
          StmpFrm[i] = QStringLiteral("form%1+").arg(i + 1) + LetteraleFormula(h->Value(QString::fromLatin1(col)).toString().trimmed());
        };
        f(0, "NUMERO");
        f(1, "DESC_CAUS");
        f(2, "NOMIN_CF");
        f(3, "NOTE");
        // Any RUNDOC other than zero becomes the text 1; a null reads as 0.
        StmpFrm[4] = QStringLiteral("form5+") + LetteraleFormula(h->Value(QStringLiteral("RUNDOC")).toDouble() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        // The date is held as six digits without separators; the mask adds the slashes, so 050324
        // is printed as 05/03/24.
        StmpFrm[5] = QStringLiteral("form6+") + LetteraleFormula(Format(h->Value(QStringLiteral("DATA")).toString().trimmed(), QStringLiteral("0#/##/##")));
        f(6, "NUMEROBIS");
        // The rows come from the window's own recordset and not from a table, so this branch sets
        // no StmpTab entry and no selection.
        StampRpt(0, mode, 0, PathStampe + QStringLiteral("Moviment1.rpt"), FonteStampa::Da(datMovv), StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
        return 0;
      }
      // The documents are read from tables instead: slot 0 holds the year suffix, slot 1 the head
      // table, slot 2 the rows table. The three kinds differ only in these names and in the report
      // used for kind 8.
      StmpTab[0] = AnnoSfx;
      QString report = QStringLiteral("MovDoc.rpt");
      if (Kind == 8) {
        report = QStringLiteral("BolleCar.rpt");
        StmpTab[1] = QStringLiteral("BOLLE+tbMovCar+tbMovCar");
        StmpTab[2] = QStringLiteral("BOLLE+tbMovvCar+tbMovvCar");
      } else if (Kind == 12) {
        // SpcBoll is added to the last name only, the table to be read; the name before it stays
        // the one the report was made on.
        StmpTab[1] = QStringLiteral("BOLLE+tbMov+tbMov") + SpcBoll;
        StmpTab[2] = QStringLiteral("BOLLE+tbMovv+tbMovv") + SpcBoll;
      } else {
        StmpTab[1] = QStringLiteral("-BOLLE+FATTURE+tbMov+tbMovAC");
        StmpTab[2] = QStringLiteral("-BOLLE+FATTURE+tbMovv+tbMovvAC");
      }
      // This condition alone keeps the report to one document, since the tables hold the whole
      // year.
      selezione = QStringLiteral("{tbMov.NUMERO_DOC} = %1").arg(NumeroDocCorrente());
      StampRpt(0, mode, 0, PathStampe + report, FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
      return 0;
    });
    return;
  }
  auto* d = new frmSqlXX(this);
  s.run([&] {
    d->setWindowTitle(DizionMsg(1281));
    // The dialog learns the kind from vrf; for movements the 2 is replaced by 200 further down.
    d->vrf->setText(QString::number(Kind));
    if (Kind == 2) {
      d->Tag = QStringLiteral("Stampe Movimenti");
      d->Opzione(1, QStringLiteral("Stampa Videata"));
      d->Opzione(2, QStringLiteral("Movimenti per Articolo"));
      d->Opzione(3, QStringLiteral("Movimenti per Causale"));
      d->Opzione(4, QStringLiteral("Videata + dati"));
      // The journal and the stock card depend on CnfFiscMg, passed with the option; the four
      // choices above do not.
      d->Opzione(5, QStringLiteral("Giornale di Magazzino"), CnfFiscMg);
      d->Opzione(6, QStringLiteral("Scheda di Magazzino"), CnfFiscMg);
      d->MaskEdBox3->show();
      d->MaskEdBox5->show();
      d->Combo500->clear();
      GestDepp(d->Combo500);
      // The depot starts unselected: index -1 is read below as "all depots", while 0 is already a
      // real depot.
      d->Combo500->setCurrentIndex(-1);
      d->Combo500->show();
      d->Text2->show();
      d->vrf->setText(QStringLiteral("200"));
    } else {
      // The option numbers change meaning with the kind: 5 is the margins for delivery notes but
      // the turnover by country for invoices. The tests on scelta below repeat these numbers, so
      // an option moved here must be moved there too.
      d->Tag = QStringLiteral("Stampe Videate");
      d->Opzione(1, QStringLiteral("Stampa Videata"));
      d->Opzione(2, QStringLiteral("Videata + dati"));
      if (Kind == 12) {
        d->Opzione(3, QStringLiteral("Videata + Fatturato/Cliente"));
        d->Opzione(4, QStringLiteral("Riepilogo Spedizioni"));
        d->Opzione(5, QStringLiteral("Vendite/Costi e Margini"));
        d->Opzione(6, QStringLiteral("Vendite Accorpate per Articolo"));
      } else if (Kind == 13) {
        d->Opzione(3, QStringLiteral("Articoli per Cliente"));
        d->Opzione(4, QStringLiteral("Riepilogo Spedizioni"));
        d->Opzione(5, QStringLiteral("Fatturati per Nazione"));
        d->Opzione(6, QStringLiteral("Venduto per Articolo (Q.tà ...)"));
        d->Opzione(7, QStringLiteral("Vendite/Costi e Margini"));
        d->MaskEdBox6->show();
      }
      if (Kind == 12 || Kind == 13) {
        d->MaskEdBox3->show();
        d->MaskEdBox5->show();
        d->Check2->show();
      }
    }
    PeriodoDiStampa(d);
    d->Label3->setText(QStringLiteral("............."));
    if (!StampaScelta(d)) return 0;
    // Set only after the dialog has closed; the guard lasts until the lambda returns, so it also
    // spans the journal's questions.
    PointerGuard hourglass(PointerGuard::Hourglass);
    const ContestoDitta ditta = ContestoDaGlobali();
    // The whole condition is tested before the choice: -1 only when check1 is unticked and
    // CnfAccesso is set, otherwise 0. The three list queries below take the same value.
    const int piano = !check1->isChecked() && CnfAccesso ? -1 : 0;
    const int scelta = d->Scelta();
    SvuotaRichiesta();
    int mode = 0;
    QString selezione;
    if (scelta == 1) {
      // the list as shown, with the columns the report adds
      auto rs = std::make_shared<db::Recordset>();
      // The query is rebuilt with three more columns but opened with the parameters of the list,
      // so the same filters hold. A separate recordset leaves the window's own position alone.
      rs->OpenParams(QueryAttiva(*h, QStringLiteral(", TOTIVA, TIPO, CAMBIO"), piano), h->Params(), CnMov);
      mode = 99;
      StampRpt(0, mode, 0, PathStampe + QStringLiteral("Moviment.rpt"), FonteStampa::Da(rs), StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
      return 0;
    }
    // The three flags sort the choices by how their selection is built. Invoices with choice 6 are
    // sales and with choice 4 shipments; movements with choice 4 match none and fall to the
    // documents with their rows.
    const bool movimenti = Kind == 2 && (scelta == 2 || scelta == 3 || scelta == 5 || scelta == 6);
    const bool vendite = (Kind == 13 && (scelta == 3 || scelta >= 5)) || (Kind == 12 && (scelta == 5 || scelta == 6));
    const bool spedizioni = (Kind == 12 || Kind == 13) && scelta == 4;
    if (!movimenti && !vendite && !spedizioni) {
      if (Kind == 12 && scelta == 3) {
        // "Videata + Fatturato/Cliente": the listed notes by customer, with their turnover
        auto rs = std::make_shared<db::Recordset>();
        rs->OpenParams(QueryAttiva(*h, QStringLiteral(", TOTIVA, CAMBIO"), piano), h->Params(), CnMov);
        mode = 99;
        StampRpt(0, mode, 0, PathStampe + QStringLiteral("MovDdt.rpt"), FonteStampa::Da(rs), StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
        return 0;
      }
      // "Videata + dati": the listed documents with their rows
      db::Recordset heads;
      heads.OpenParams(QueryAttiva(*h, QStringLiteral(", TOTIVA, TIPO, CODICE_PAG, CODICE_CF"), piano), h->Params(), CnMov);
      std::shared_ptr<db::Recordset> rows;
      // StmpDoc receives the heads already open and the rows as an empty pointer, with the rows
      // table named by book and year suffixes.
      StmpDoc(CnMov, heads, rows, QStringLiteral("tbMovv") + SpcTB + SpcBoll + AnnoSfx, -1);
      return 0;
    }
    // The codes typed are numbers or nothing: anything else is refused before a report runs.
    const auto numero = [&](const QString& testo, qlonglong& n) {
      // An empty box gives 0, which the callers read as "no filter". Text such as 12a, a negative
      // number or 3000000000, above the 32-bit limit, shows the message and returns false, and the
      // caller then stops without printing.
      n = 0;
      if (testo.trimmed().isEmpty()) return true;
      bool ok = false;
      n = testo.trimmed().toLongLong(&ok);
      if (ok && n >= 0 && n <= 2147483647) return true;
      MsgBox(DizionMsg(223), vbInformation, kProgramTitle);
      return false;
    };
    const QDate dal = DataDellaCasella(d->MaskEdBox1), al = DataDellaCasella(d->MaskEdBox2);
    // A missing or invalid date opens that end of the period, so both bounds always hold a value
    // and the formulas need no special case.
    const QDate da = dal.isValid() ? dal : QDate(1900, 1, 1), a = al.isValid() ? al : QDate(2999, 12, 31);
    // Form1 and Form2 are the names periodoSql refers to: a selection that contains it needs both
    // entries filled.
    StmpFrm[0] = QStringLiteral("Form1+") + FormulaData(da);
    StmpFrm[1] = QStringLiteral("Form2+") + FormulaData(a);
    StmpTab[0] = AnnoSfx;
    const QString periodo = QStringLiteral("Form3+") + LetteraleFormula(DizionMsg(1005) + QStringLiteral("  ") + testo(da) + QStringLiteral("   ") +
                                                                DizionMsg(1006) + QStringLiteral("  ") + testo(a));
    const QString periodoSql = QStringLiteral("{@DtMov} >= {@Form1} AND {@DtMov} <= {@Form2}");
    const QString t3 = d->MaskEdBox3->text().trimmed(), t5 = d->MaskEdBox5->text().trimmed();
    // a delivery note's report is made on the accompanying invoices and re-pointed to the window's book
    const auto tabelleVendite = [&](const QString& sfx) {
      // With sfx AC a delivery note gives -FATTURE+BOLLE+tbMovAC+tbMov followed by SpcBoll, while
      // an invoice gives FATTURE+tbMovAC+tbMovAC.
      if (Kind == 12) {
        StmpTab[1] = QStringLiteral("-FATTURE+BOLLE+tbMov%1+tbMov%2").arg(sfx, SpcBoll);
        StmpTab[2] = QStringLiteral("-FATTURE+BOLLE+tbMovv%1+tbMovv%2").arg(sfx, SpcBoll);
      } else {
        StmpTab[1] = QStringLiteral("FATTURE+tbMov%1+tbMovAC").arg(sfx);
        StmpTab[2] = QStringLiteral("FATTURE+tbMovv%1+tbMovvAC").arg(sfx);
      }
    };
    if (spedizioni) {
      tabelleVendite(QStringLiteral("AC"));
      StmpFrm[2] = periodo;
      // Documents without a carrier are left out, whether the field is null or empty. The period
      // is not part of this selection; it goes to the report as formulas.
      selezione = QStringLiteral("Not IsNull({tbMov.VETTORE3}) And {tbMov.VETTORE3} <> ''");
      // Part of the carrier's name is enough, as the typed text is looked for at any position.
      if (!t5.isEmpty()) selezione += QStringLiteral(" And InStr({tbMov.VETTORE3}, %1) > 0").arg(LetteraleFormula(t5));
      StampRpt(0, mode, 0, PathStampe + QStringLiteral("FattRiepSped.rpt"), FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
      return 0;
    }
    if (vendite) {
      const bool margini = (Kind == 13 && scelta == 7) || (Kind == 12 && scelta == 5);
      // The suffix goes with the report picked below: FV for ArtVendCli, none for VendAccorpArt,
      // AC for the others. ArticoliQta1 remains for invoices with choice 6.
      tabelleVendite(Kind == 13 && scelta == 3 ? QStringLiteral("FV") : Kind == 12 && scelta == 6 ? QString() : QStringLiteral("AC"));
      QString report = QStringLiteral("ArticoliQta1");
      if (Kind == 13 && scelta == 3) report = QStringLiteral("ArtVendCli");
      else if (Kind == 13 && scelta == 5) report = QStringLiteral("FattVNazioni1");
      else if (margini) report = QStringLiteral("Margine2");
      else if (Kind == 12 && scelta == 6) report = QStringLiteral("VendAccorpArt");
      QStringList parti;
      qlonglong parte = 0;
      if ((Kind == 13 && scelta == 3) || (Kind == 12 && scelta == 6)) {
        // Box 5 holds a customer code here, not an article or a carrier; 0 adds no condition.
        if (!numero(t5, parte)) return 0;
        if (Kind == 13) parti << QStringLiteral("Not IsNull({tbMovv.CODICE}) And {tbMovv.CODICE} <> ''");
        if (parte > 0) parti << QStringLiteral("{tbMov.CODICE_CF} = %1").arg(parte);
      }
      // Invoices with choices 5 and 6 pass the dates only as formulas.
      if (scelta == 3 || scelta == 7 || Kind == 12) parti << periodoSql;
      const QString provincia = d->MaskEdBox6->text().trimmed();
      if (Kind == 13 && scelta == 5 && !provincia.isEmpty()) {
        // The province is used twice: as a formula of the report and, quoted again, as a condition
        // on the customers.
        StmpFrm[2] = QStringLiteral("Provincia+") + LetteraleFormula(provincia);
        parti << QStringLiteral("{tbClienti.PROVINCIA} = ") + LetteraleFormula(provincia);
      }
      if (margini) {
        // A NUMERO above zero is the same test RigaArticolo uses for a posted article line, so the
        // other lines drop out of the margins.
        if (d->Check2->isChecked()) parti << QStringLiteral("{tbMovv.NUMERO} > 0");
        if (!t3.isEmpty()) parti << QStringLiteral("{tbMov.GRUPPO_MRC} = ") + LetteraleFormula(t3);
      }
      // Joining a list puts AND only between conditions that exist; invoices with choice 6 add
      // none and get an empty selection.
      selezione = parti.join(QStringLiteral(" AND "));
      StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
      return 0;
    }
    qlonglong marca = 0;
    if (!numero(d->Text2->text(), marca)) return 0;
    StmpTab[1] = QStringLiteral("MOVIMENT+tbMov+tbMov");
    StmpTab[2] = QStringLiteral("MOVIMENT+tbMovv+tbMovv");
    StmpFrm[2] = periodo;
    QString report = QStringLiteral("MovArt");
    if (scelta == 5 || scelta == 6) {
      report = scelta == 5 ? QStringLiteral("ArticoliGiorn1") : QStringLiteral("ArticoliGiorn2");
      const QStringList riga = RigaAziendaStampa(*CnMov, ditta);
      // An index past the end of the list gives an empty string, so a short company row prints
      // blanks.
      const auto t = [&](int i) { return riga.value(i); };
      StmpFrm[3] = QStringLiteral("Azienda+") + LetteraleFormula(t(0));
      StmpFrm[4] = QStringLiteral("Indirizzo+") + LetteraleFormula(t(1) + QStringLiteral("  ") + t(2) + QLatin1Char(' ') + t(3) + QStringLiteral(" (") + t(4) + QLatin1Char(')'));
      StmpFrm[5] = QStringLiteral("PIva+") + LetteraleFormula(QStringLiteral("P.Iva ") + t(5));
      // Only the stock card carries this caption, dated at the end of the period; with no end date
      // typed it reads 31/12/99.
      if (scelta == 6) StmpFrm[6] = QStringLiteral("Consistenza1+") + LetteraleFormula(DizionMsg(1321) + QLatin1Char(' ') + testo(a));
    }
    QString filtro;
    // Only one of the two boxes counts. By cause, a text in box 3 matches the start of the
    // description and box 5 is ignored; with box 3 empty, or for another choice, box 5 must equal
    // the article code.
    if (scelta == 3 && !t3.isEmpty()) filtro = QStringLiteral(" AND StartsWith({tbMov.DESC_CAUS}, %1)").arg(LetteraleFormula(t3));
    else if (!t5.isEmpty()) filtro = QStringLiteral(" AND {tbMovv.CODICE} = ") + LetteraleFormula(t5);
    const int deposito = d->Combo500->currentIndex();
    // The position in the combo is itself compared with DEPOSITO, so the order in which GestDepp
    // fills it matters.
    if (deposito >= 0) filtro += QStringLiteral(" AND {tbMov.DEPOSITO} = %1").arg(deposito);
    if (marca > 0) filtro += QStringLiteral(" AND {tbArticoli.CODICE_MRC} = %1").arg(marca);
    if (scelta == 5) filtro += QStringLiteral(" AND {tbMov.FISCMG} = 1");
    // Each filter starts with AND, which works because the period always comes first.
    selezione = periodoSql + filtro;
    StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
    // The journal printed for good: its movements marked after two questions. A journal
    // of one brand leaves out the other articles' lines, so it marks nothing.
    if (scelta != 5 || marca > 0) return 0;
    if (MsgBox(DizionMsg(416), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return 0;
    if (MsgBox(DizionMsg(625), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return 0;
    Errore e;
    // Six digits in the order of the company's country: 5 March 2024 becomes 030524 for US and
    // 050324 elsewhere.
    const auto fmt = [&](const QDate& x) { return x.toString(ditta.CodIso == QLatin1String("US") ? QStringLiteral("MMddyy") : QStringLiteral("ddMMyy")); };
    // The marking takes the period and depot of the printed journal, -1 again standing for all
    // depots. A negative result is shown as an error, and the list is reopened either way.
    if (MarcaGiornaleMov(*CnMov, ditta, fmt(da), fmt(a), deposito, e) < 0) VisErrore(e);
    ApriElenco();
    return 0;
  });
  delete d;
}
