// "Stampa" (F8) of the warehouse-document window. On the card: a movement as its
// card report with the rows the window shows, a goods-received note, a delivery note
// or an accompanying invoice as a report of its head, rows and totals (the documents'
// own layouts are not built). On the list: the print-type dialog of the kind, the
// list as shown, the documents with their rows, the movements by article or by cause,
// the warehouse journal (then marked as printed after two questions) and the stock
// card. What the user types reaches a report as a quoted value of its formulas or of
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

const QString kMorvo = QStringLiteral("Morvo");

QString letterale(const QString& t) { return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// A date of the dialog: as a date, invalid when the box holds none.
QDate dataDi(const MaskEdBox* b) {
  QString s = b->text().trimmed();
  s.remove(QLatin1Char('_'));
  QString cifre = s;
  cifre.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  if (cifre.trimmed().isEmpty()) return {};
  if (TuttoCifre(s)) s = DataCifreTrattini(s);
  return LeggiDataTesto(s);
}
QString formula(const QDate& d) { return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day()); }
QString testo(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }

}  // namespace

void frmPrdMov::StampMov() {
  db::Recordset* h = Testa();
  ErrSection s(QStringLiteral("Sect. StampMov()"));
  if (SchedaAperta()) {
    if (!h || h->RecordCount() == 0 || h->Eof() || h->Bof()) return;
    s.run([&] {
      if (gridMovv->InModifica()) VerifGridEdt(datMovv, gridMovv);
      if (check2->isChecked() && (Kind == 12 || Kind == 13)) CalcolaDoc();
      SvuotaRichiesta();
      QString selezione;
      int mode = 0;
      if (Kind == 2) {
        const auto f = [&](int i, const char* col) {
          StmpFrm[i] = QStringLiteral("form%1+").arg(i + 1) + letterale(h->Value(QString::fromLatin1(col)).toString().trimmed());
        };
        f(0, "NUMERO");
        f(1, "DESC_CAUS");
        f(2, "NOMIN_CF");
        f(3, "NOTE");
        StmpFrm[4] = QStringLiteral("form5+") + letterale(h->Value(QStringLiteral("RUNDOC")).toDouble() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        StmpFrm[5] = QStringLiteral("form6+") + letterale(Format(h->Value(QStringLiteral("DATA")).toString().trimmed(), QStringLiteral("0#/##/##")));
        f(6, "NUMEROBIS");
        StampRpt(0, mode, 0, PathStampe + QStringLiteral("Moviment1.rpt"), FonteStampa::Da(datMovv), StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
        return 0;
      }
      StmpTab[0] = AnnoSfx;
      QString report = QStringLiteral("MovDoc.rpt");
      if (Kind == 8) {
        report = QStringLiteral("BolleCar.rpt");
        StmpTab[1] = QStringLiteral("BOLLE+tbMovCar+tbMovCar");
        StmpTab[2] = QStringLiteral("BOLLE+tbMovvCar+tbMovvCar");
      } else if (Kind == 12) {
        StmpTab[1] = QStringLiteral("BOLLE+tbMov+tbMov") + SpcBoll;
        StmpTab[2] = QStringLiteral("BOLLE+tbMovv+tbMovv") + SpcBoll;
      } else {
        StmpTab[1] = QStringLiteral("-BOLLE+FATTURE+tbMov+tbMovAC");
        StmpTab[2] = QStringLiteral("-BOLLE+FATTURE+tbMovv+tbMovvAC");
      }
      selezione = QStringLiteral("{tbMov.NUMERO_DOC} = %1").arg(NumeroDocCorrente());
      StampRpt(0, mode, 0, PathStampe + report, FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
      return 0;
    });
    return;
  }
  auto* d = new frmSqlXX(this);
  s.run([&] {
    d->setWindowTitle(DizionMsg(1281));
    d->vrf->setText(QString::number(Kind));
    if (Kind == 2) {
      d->Tag = QStringLiteral("Stampe Movimenti");
      d->Opzione(1, QStringLiteral("Stampa Videata"));
      d->Opzione(2, QStringLiteral("Movimenti per Articolo"));
      d->Opzione(3, QStringLiteral("Movimenti per Causale"));
      d->Opzione(4, QStringLiteral("Videata + dati"));
      d->Opzione(5, QStringLiteral("Giornale di Magazzino"), CnfFiscMg);
      d->Opzione(6, QStringLiteral("Scheda di Magazzino"), CnfFiscMg);
      d->MaskEdBox3->show();
      d->MaskEdBox5->show();
      d->Combo500->clear();
      GestDepp(d->Combo500);
      d->Combo500->setCurrentIndex(-1);
      d->Combo500->show();
      d->vrf->setText(QStringLiteral("200"));
    } else {
      d->Tag = QStringLiteral("Stampe Videate");
      d->Opzione(1, QStringLiteral("Stampa Videata"));
      d->Opzione(2, QStringLiteral("Videata + dati"));
    }
    d->Opt1()->setChecked(true);
    d->Label1->setText(QStringLiteral("Dal / Al"));
    d->MaskEdBox1->SetMask(QStringLiteral("##-##-##"));
    d->MaskEdBox2->SetMask(QStringLiteral("##-##-##"));
    d->MaskEdBox1->show();
    d->MaskEdBox2->show();
    d->Label3->setText(QStringLiteral("............."));
    const QString tag = d->Tag;
    ShowModal(d);
    activateWindow();
    if (d->Tag != tag) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    const ContestoDitta ditta = ContestoDaGlobali();
    const int piano = !check1->isChecked() && CnfAccesso ? -1 : 0;
    const int scelta = d->Scelta();
    SvuotaRichiesta();
    int mode = 0;
    QString selezione;
    if (scelta == 1) {
      // the list as shown, with the columns the report adds
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenParams(QueryAttiva(*h, QStringLiteral(", TOTIVA, TIPO, CAMBIO"), piano), h->Params(), CnMov);
      mode = 99;
      StampRpt(0, mode, 0, PathStampe + QStringLiteral("Moviment.rpt"), FonteStampa::Da(rs), StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
      return 0;
    }
    if (!(Kind == 2 && (scelta == 2 || scelta == 3 || scelta == 5 || scelta == 6))) {
      // "Videata + dati": the listed documents with their rows
      db::Recordset heads;
      heads.OpenParams(QueryAttiva(*h, QStringLiteral(", TOTIVA, TIPO, CODICE_PAG, CODICE_CF"), piano), h->Params(), CnMov);
      std::shared_ptr<db::Recordset> rows;
      StmpDoc(CnMov, heads, rows, QStringLiteral("tbMovv") + SpcTB + SpcBoll + AnnoSfx, -1);
      return 0;
    }
    const QDate dal = dataDi(d->MaskEdBox1), al = dataDi(d->MaskEdBox2);
    const QDate da = dal.isValid() ? dal : QDate(1900, 1, 1), a = al.isValid() ? al : QDate(2999, 12, 31);
    StmpFrm[0] = QStringLiteral("Form1+") + formula(da);
    StmpFrm[1] = QStringLiteral("Form2+") + formula(a);
    StmpTab[0] = AnnoSfx;
    StmpTab[1] = QStringLiteral("MOVIMENT+tbMov+tbMov");
    StmpTab[2] = QStringLiteral("MOVIMENT+tbMovv+tbMovv");
    StmpFrm[2] = QStringLiteral("Form3+") + letterale(DizionMsg(1005) + QStringLiteral("  ") + testo(da) + QStringLiteral("   ") + DizionMsg(1006) +
                                                      QStringLiteral("  ") + testo(a));
    QString report = QStringLiteral("MovArt");
    if (scelta == 5 || scelta == 6) {
      report = scelta == 5 ? QStringLiteral("ArticoliGiorn1") : QStringLiteral("ArticoliGiorn2");
      const QStringList riga = RigaAziendaStampa(*CnMov, ditta);
      const auto t = [&](int i) { return riga.value(i); };
      StmpFrm[3] = QStringLiteral("Azienda+") + letterale(t(0));
      StmpFrm[4] = QStringLiteral("Indirizzo+") + letterale(t(1) + QStringLiteral("  ") + t(2) + QLatin1Char(' ') + t(3) + QStringLiteral(" (") + t(4) + QLatin1Char(')'));
      StmpFrm[5] = QStringLiteral("PIva+") + letterale(QStringLiteral("P.Iva ") + t(5));
      if (scelta == 6) StmpFrm[6] = QStringLiteral("Consistenza1+") + letterale(DizionMsg(1321) + QLatin1Char(' ') + testo(a));
    }
    QString filtro;
    const QString t3 = d->MaskEdBox3->text().trimmed(), t5 = d->MaskEdBox5->text().trimmed();
    if (scelta == 3 && !t3.isEmpty()) filtro = QStringLiteral(" AND StartsWith({tbMov.DESC_CAUS}, %1)").arg(letterale(t3));
    else if (!t5.isEmpty()) filtro = QStringLiteral(" AND {tbMovv.CODICE} = ") + letterale(t5);
    const int deposito = d->Combo500->currentIndex();
    if (deposito >= 0) filtro += QStringLiteral(" AND {tbMov.DEPOSITO} = %1").arg(deposito);
    if (scelta == 5) filtro += QStringLiteral(" AND {tbMov.FISCMG} = 1");
    selezione = QStringLiteral("{@DtMov} >= {@Form1} AND {@DtMov} <= {@Form2}") + filtro;
    StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
    if (scelta != 5) return 0;
    // the journal printed for good: its movements marked, after two questions
    if (MsgBox(DizionMsg(416), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    if (MsgBox(DizionMsg(9503), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    Errore e;
    const auto fmt = [&](const QDate& x) { return x.toString(ditta.CodIso == QLatin1String("US") ? QStringLiteral("MMddyy") : QStringLiteral("ddMMyy")); };
    if (MarcaGiornaleMov(*CnMov, ditta, fmt(da), fmt(a), deposito, e) < 0) VisErrore(e);
    ApriElenco();
    return 0;
  });
  delete d;
}
