// "Stampa" of the bill editor: the print-type dialog in its family "Stampe Distinte",
// the explosion and implosion written into the user's rows of the print table by the
// engine (engineering/engine/MdEsplDist.h), and the reports of the bills.
#include <QComboBox>
#include <QPointer>

#include "articles/engine/MdArticoli.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdErr.h"
#include "engineering/engine/MdEsplDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStdStmp.h"
#include "stock/engine/MdStrati.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
const QString kFamiglia = QStringLiteral("Stampe Distinte");

// A text as a quoted literal of a report formula (the runner turns an apostrophe
// inside it into the typographic one, so the text stays one literal).
QString quotato(const QString& s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

// An entry into the first free place of a print-request array.
struct Richiesta {
  // A reference: entries go straight into the caller's array, so a temporary Richiesta is enough
  // to fill it.
  QStringList& lista;
  // Takes the first empty place, or appends when none is left. On an array of empty strings the
  // first call fills index 0 and the next index 1; returning *this is what lets calls be chained.
  // The order of the calls is therefore the order of the entries.
  Richiesta& operator<<(const QString& v) {
    const qsizetype i = lista.indexOf(QString());
    if (i >= 0)
      lista[i] = v;
    else
      lista.append(v);
    return *this;
  }
};

// Filled by position: the message numbers must stay in the order of the members of
// TestiEsplosione.
distinte::TestiEsplosione testiEsplosione() {
  return {DizionMsg(10205), DizionMsg(10206), DizionMsg(10207), DizionMsg(10208), DizionMsg(1307), DizionMsg(9251), DizionMsg(699)};
}

// The chains of bills met again, told once the rows are written.
void MostraCicli(const QStringList& cicli) {
  if (cicli.isEmpty()) return;
  MsgBox(DizionMsg(9250) + QStringLiteral(":\n") + cicli.join(QLatin1Char('\n')), vbInformation, kMorvo);
}
}  // namespace

// Runs in three stages: the dialog is prepared and shown, the switch turns the choice into a
// report name, a selection and entries of the request arrays, and one block at the end launches
// the report. Returns -1 when the dialog is left or the choice lacks a current bill, otherwise 0,
// even if an error or refusal stopped the print.
int frmPrdDist::StampaDist() {
  const bool scheda = SSTab1->currentIndex() == 1;
  db::Recordset* rs = testa();
  const bool corrente = rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
  QPointer<frmSqlXX> dlg = new frmSqlXX(this);
  // Tag doubles as the outcome: if it no longer holds the family after the modal run, the dialog
  // was not confirmed.
  dlg->Tag = kFamiglia;
  dlg->setWindowTitle(DizionMsg(1305));
  QStringList misure;
  // Captions of four measure columns, taken from the grid so that dialog and report use the same
  // words. Joined, they label choice 9 and later become its subtitle.
  for (int c : {6, 7, 8, 19}) misure << GridDistt->Columns().value(c).Caption;
  const QString didMisure = misure.join(QStringLiteral(" * "));
  const char* didascalie[] = {"Lista Distinte",    "Esplosione distinta", "Esplosione valorizzata", "Implosione", "Lista Materiali",
                              "Lista Lavorazioni", "Lista Ricambi",       "Inventario Distinte"};
  // Choices count from 1 and the array from 0, so "Inventario Distinte" at index 7 is choice 8.
  // The numbers are those of the switch below; a reordered caption would start another print.
  for (int i = 0; i < 8; ++i) dlg->Opzione(i + 1, QString::fromUtf8(didascalie[i]), true);
  dlg->Opzione(9, QStringLiteral("... ") + didMisure);
  dlg->Opt[7]->setEnabled(!scheda);
  // On the card's tab the first choice is off and the second preselected; on the list it is the
  // reverse, with the second and third off.
  if (scheda) {
    dlg->Opt1()->setEnabled(false);
    dlg->Opt2()->setChecked(true);
  } else {
    dlg->Opt2()->setEnabled(false);
    dlg->Opt3()->setEnabled(false);
    dlg->Opt1()->setChecked(true);
  }
  dlg->Combo1->clear();
  dlg->Combo1->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  dlg->Combo1->setCurrentIndex(0);
  dlg->Combo1->show();
  dlg->Combo2->addItems({QStringLiteral("Ultimo P.Acquisto"), QString::fromUtf8("Per disponibilità"), DizionMsg(1306)});
  dlg->Combo2->setCurrentIndex(0);
  {
    ErrSection s(QStringLiteral("Sect. StampaDist()"));
    s.run([&] {
      // The position in the combo matters: the store is later passed on as index + 1, so the items
      // must keep the order DepositiArticoli() gives.
      for (const Deposito& d : DepositiArticoli(*Catalogo::Articoli().connessione())) dlg->Combo500->addItem(VoceDeposito(d));
      return 0;
    });
  }
  if (dlg->Combo500->count() > 0) dlg->Combo500->setCurrentIndex(0);
  // The switches' texts are the program's own messages: window texts have no seed.
  dlg->Check2->setText(DizionMsg(9253));
  dlg->Check2->setToolTip(DizionMsg(9254));
  dlg->Check3->setText(DizionMsg(9255));
  for (QWidget* w : std::initializer_list<QWidget*>{dlg->Check2, dlg->Check3, dlg->Label1, dlg->MaskEdBox1, dlg->MaskEdBox2, dlg->MaskEdBox5,
                                                    dlg->MaskEdBox3})
    w->show();
  dlg->Label1->setText(QString::fromUtf8("Validità"));
  // Both ends of the validity range start at the working date.
  for (MaskEdBox* b : {dlg->MaskEdBox1, dlg->MaskEdBox2}) {
    b->SetMask(QStringLiteral("##-##-##"));
    b->SetText(DataLav);
  }
  dlg->vrf->setText(QStringLiteral("400"));
  // The implosion's code: the card's current line, or the list's current bill.
  if (scheda && righe() && righe()->IsOpen() && righe()->RecordCount() > 0 && !righe()->Eof() && !righe()->Bof()) {
    dlg->codiceImplosione = righe()->Value(QStringLiteral("CODICE")).toString().trimmed();
    dlg->descrizioneImplosione = righe()->Value(QStringLiteral("DESCRIZION")).toString().trimmed();
  } else if (corrente) {
    dlg->codiceImplosione = rs->Value(QStringLiteral("CODICE")).toString().trimmed();
    dlg->descrizioneImplosione = rs->Value(QStringLiteral("DESCRIZION")).toString().trimmed();
  }
  dlg->RegoleDistinte();
  ShowModal(dlg);
  // The QPointer is null if the dialog was destroyed while shown; deleting it is then harmless.
  if (!dlg || dlg->Tag != kFamiglia) {
    delete dlg;
    return -1;
  }
  const int scelta = dlg->Scelta();
  // Choices 2 to 7 and 9 read or select the current bill. The list (1) and the inventory (8) can
  // run without one.
  if ((scelta >= 2 && scelta <= 7 || scelta == 9) && !corrente) {
    delete dlg;
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  // Switched off only after the early returns, so that each path from here reaches the line that
  // switches it on again. Inside the switch use break, not return.
  Strumento("Stampa")->SetEnabled(false);
  PointerGuard hourglass(PointerGuard::Hourglass);
  const ContestoDitta ditta = ContestoDaGlobali();
  // The print table holds rows by user, so explosion and implosion reports must be restricted to
  // the current one's.
  const QString selezioneUtente = QStringLiteral("{tbStampDist.NUMEROUT} = ") + QString::number(NumUtente);
  QString report, selection;
  int mode = 0;
  // The request arrays are shared by the prints. They are reset before this one fills them and
  // again after it, so that no entry leaks into the next report.
  SvuotaRichiesta();
  const bool ord = corrente && rs->Value(QStringLiteral("ORD")).toInt() != 0;
  // From the card the report is limited to its bill, for example ({tbDist.NUMERO} = 12); from the
  // list the text is empty and nothing is restricted.
  const QString suScheda = scheda && corrente ? QStringLiteral("({tbDist.NUMERO} = ") + rs->Value(QStringLiteral("NUMERO")).toString() + QLatin1Char(')')
                                             : QString();
  bool stampa = true;
  std::shared_ptr<db::Recordset> filtrata;
  switch (scelta) {
    case 1: {
      report = QStringLiteral("DistBasee");
      if (!FiltroComponente.trimmed().isEmpty() && corrente) {
        // The bills as the list shows them, each with its matching components' quantity.
        Richiesta{StmpFrm} << QStringLiteral("Query+") + quotato(QStringLiteral("Query [") + FiltroComponente.trimmed() + QLatin1Char(']'));
        QVector<qlonglong> numeri;
        // The loop walks the recordset of the form itself, so the current row is remembered and
        // put back; otherwise the list would be left at its end.
        const QVariant dove = rs->Bookmark();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) numeri << rs->Value(QStringLiteral("NUMERO")).toLongLong();
        if (!dove.isNull()) rs->SetBookmark(dove);
        const CondizioneSql q = distinte::ListaDistinteComponente(StrAdo0, numeri, FiltroComponente);
        filtrata = std::make_shared<db::Recordset>();
        filtrata->OpenParams(q.sql, q.params, CatalogoDistinte().info());
      }
      break;
    }
    case 2:
    case 3: {
      distinte::OpzioniEsplosione o;
      o.numero = rs->Value(QStringLiteral("NUMERO")).toLongLong();
      // Depth and store are the combo index plus one: the entry "3" has index 2 and gives 3. For
      // the store, an empty combo has index -1, which max() lifts to 0, so store 1 is used.
      o.profondita = dlg->Combo1->currentIndex() + 1;
      o.valorizzata = scelta == 3;
      // The price type counts only for the valued explosion; the plain one passes 0 whatever the
      // combo shows.
      o.prezzo = scelta == 3 ? std::max(0, dlg->Combo2->currentIndex()) : 0;
      o.deposito = std::max(0, dlg->Combo500->currentIndex()) + 1;
      // A ticked but disabled switch counts as off.
      o.progressivi = dlg->Check2->isEnabled() && dlg->Check2->Value() != 0;
      o.senzaValidita = dlg->Check3->isEnabled() && dlg->Check3->Value() != 0;
      o.inizio = mg::DataDiTesto(dlg->MaskEdBox1->ClipText().trimmed(), FmtData);
      o.fine = mg::DataDiTesto(dlg->MaskEdBox2->ClipText().trimmed(), FmtData);
      const distinte::EsitoEsplosione e = distinte::Espldist(*Catalogo::Articoli().connessione(), ditta, o, testiEsplosione());
      // An error cancels the report. A refusal only names the code and the report still goes out,
      // unlike the implosion below, where both cancel it.
      if (e.errore.presente()) {
        VisErrore(e.errore);
        stampa = false;
      } else if (e.rifiuto != 0) {
        MsgBox(DizionMsg(e.rifiuto) + QStringLiteral(" '") + e.codice + QStringLiteral("'!"), vbInformation, kMorvo);
      }
      MostraCicli(e.cicli);
      report = scelta == 3 ? QStringLiteral("DistBase2") : QStringLiteral("DistBase1");
      // Text1 and MaskEdBox1 joined by three spaces, such as "Telaio   A100"; with an empty Text1
      // the separator is left out too.
      QString titolo = Text1->text().trimmed();
      if (!titolo.isEmpty()) titolo += QStringLiteral("   ");
      titolo += MaskEdBox1->text().trimmed();
      Richiesta{StmpFrm} << QStringLiteral("Form0+") + quotato(titolo);
      Richiesta{StmpOrd} << QStringLiteral("tbStampDist+SQZ");
      if (CnfOrdCD == 1) Richiesta{StmpOrd} << QStringLiteral("+{tbStampDist.CODICE}");
      selection = selezioneUtente;
      break;
    }
    case 4: {
      distinte::OpzioniImplosione o;
      o.codice = dlg->MaskEdBox5->text().trimmed();
      o.profondita = dlg->Combo1->currentIndex() + 1;
      // 0 stands for no particular bill when the request comes from the list.
      o.distintaScheda = scheda && corrente ? rs->Value(QStringLiteral("NUMERO")).toLongLong() : 0;
      const distinte::EsitoImplosione e = distinte::Impldist(*Catalogo::Articoli().connessione(), ditta, o);
      if (e.errore.presente()) {
        VisErrore(e.errore);
        stampa = false;
      } else if (e.rifiuto != 0) {
        MsgBox(DizionMsg(e.rifiuto) + QStringLiteral(" '") + e.codice + QStringLiteral("'!"), vbInformation, kMorvo);
        stampa = false;
      }
      MostraCicli(e.cicli);
      report = QStringLiteral("DistBase1");
      Richiesta{StmpOrd} << QStringLiteral("tbStampDist+SQZ");
      selection = selezioneUtente;
      break;
    }
    case 5:
    case 7:
      report = scelta == 5 ? QStringLiteral("DistBase") : QStringLiteral("Distbaseric");
      Richiesta{StmpOrd} << (CnfOrdCD == 1 ? QStringLiteral("tbDistt+CODICE") : QStringLiteral("tbDistt+SQZ"));
      selection = suScheda;
      break;
    case 6:
      report = QStringLiteral("DistBaseL");
      // The bill's ORD flag decides the sorting only from the card, where a single bill is
      // printed; the list keeps SQZ.
      Richiesta{StmpOrd} << (scheda && ord ? QStringLiteral("tbFass+ORD") : QStringLiteral("tbFass+SQZ"));
      selection = suScheda;
      break;
    case 8: {
      // The inventory does not go through StampRpt(): its cells are written one by one to a print
      // table and StampVid() puts them out. The flag is cleared first so that every break below
      // skips the common launch.
      stampa = false;
      const distinte::EsitoInventario e = distinte::StampInvent(*Catalogo::Articoli().connessione(), *Catalogo::Anni().connessione(), ditta,
                                                                {DizionMsg(1294), DizionMsg(1468), DizionMsg(1043), DizionMsg(1101), DizionMsg(10324), DizionMsg(1121)});
      if (e.errore.presente()) {
        VisErrore(e.errore);
        break;
      }
      if (e.rifiutato()) {
        MostraEsito(e);
        break;
      }
      std::shared_ptr<db::Connection> cs;
      std::shared_ptr<db::Recordset> celle;
      int counter = 0;
      if (StampVid0(0, cs, celle, QStringLiteral("tbStamp"), counter) != -1) break;
      for (const CellaInventario& k : e.celle) {
        // The cell is const, while StampCalc() is handed variables for value, format and decimals,
        // hence the copies.
        QVariant v = k.valore, dec = k.decimali;
        QString f = k.formato;
        int zero = 0;
        StampCalc(v, f, k.colonna, k.riga, 0, true, zero, -1, celle.get(), k.pagina, dec, 1, 9999, nullptr);
      }
      StampVid(cs, celle, 1, 9999, 0, 0);
      break;
    }
    case 9:
      report = QStringLiteral("Distbase_AxBxCxPL");
      // The first three measure captions become separate formulas; the fourth appears only in the
      // subtitle.
      Richiesta{StmpFrm} << QStringLiteral("Sottotitolo+") + quotato(didMisure) << QStringLiteral("Ax+") + quotato(misure.value(0))
              << QStringLiteral("Bx+") + quotato(misure.value(1)) << QStringLiteral("Cx+") + quotato(misure.value(2));
      Richiesta{StmpOrd} << QStringLiteral("tbDist+CODICE")
              << (ord ? QStringLiteral("tbDistt+ORD") : CnfOrdCD == 1 ? QStringLiteral("tbDistt+CODICE") : QStringLiteral("tbDistt+SQZ"));
      selection = suScheda;
      break;
    default:
      stampa = false;
  }
  // Deleted only now because the cases above still read its combos, switches and dates.
  delete dlg;
  if (stampa && !report.isEmpty()) {
    if (scelta == 1 && filtrata) {
      // The filtered list prints from its own recordset and with mode 99, the unfiltered one from
      // the form's data control. The other reports get an empty source and rely on the selection
      // text.
      mode = 99;
      StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa::Da(filtrata), StmpTab, StmpFrm, selection, StmpOrd,
               StmpPar);
    } else if (scelta == 1) {
      StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa::Da(DatDistCtl), StmpTab, StmpFrm, selection, StmpOrd,
               StmpPar);
    } else {
      StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
    }
  }
  SvuotaRichiesta();
  Strumento("Stampa")->SetEnabled(true);
  return 0;
}
