// The article window's print menu (the "Stampa" tool and F8): the article reports
// chosen in the print-choice dialog, and the inventory at a date laid out cell by cell.
#include <QComboBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "articles/engine/MdArticoli.h"
#include "articles/engine/MdStampaInventario.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStampanti.h"
#include "printing/windows/MdStdStmp.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kStampe = QStringLiteral("Stampe Articoli");
const QString kInventario = QStringLiteral("Stampa Inventario");

// The picture is taken before the print dialog opens and is scaled to the page without distortion.
// A 1200 x 800 window on a 2400 x 3000 page is limited by the width, factor 2, and prints at 2400
// x 1600 from the top left corner.
void stampaImmagine(QWidget* window) {
  const QPixmap image = window->grab();
  QPrinter printer;
  QPrintDialog dlg(&printer, window);
  if (ShowModal(&dlg) != QDialog::Accepted) return;
  QPainter p(&printer);
  p.drawPixmap(0, 0, image.scaled(p.viewport().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// StmpFrm is shared between reports, so it is emptied first; otherwise a formula left by the
// previous report would go along with this one. An empty selection prints without a filter.
void rapporto(const QString& file, const QString& selezione = QString(), const QString& formula = QString()) {
  StmpFrm.clear();
  if (!formula.isEmpty()) StmpFrm.append(formula);
  int mode = 0;
  QString sel = selezione;
  StampRpt(0, mode, 0, PathStampe + file, FonteStampa(), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
}

// The code box as a number for a selection; 0 when blank or no number.
long codice(const frmSqlXX* d) { return long(Val(d->Text3->Text().trimmed())); }

}  // namespace

void frmPrdArt::ElabStampeArt() {
  // On any tab but the first there is no list to report on, so the menu offers only a picture of
  // the window.
  if (SSTab1->currentIndex() != 0) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) stampaImmagine(this);
    return;
  }
  ErrSection s(QStringLiteral("Sect. ElabStampeArt()"));
  // Declared outside the section so that the delete at the end is reached whichever return ends
  // the lambda. The pointer turns null if the dialog is destroyed earlier, and deleting null does
  // nothing.
  QPointer<frmSqlXX> d;
  s.run([&] {
    GridArt->setFocus();
    d = new frmSqlXX(this);
    d->Tag = kStampe;
    d->setWindowTitle(DizionMsg(1293));
    // The position fixes the number: entry i becomes option i + 1, which is the number the switch
    // below tests. Reordering the list means renumbering the cases. "Articoli con carichi
    // negativi", at index 8, is option 9 and is handled by case 9.
    const QStringList voci{QStringLiteral("Stampa Videata"),
                           QStringLiteral("Inventario alla data"),
                           QStringLiteral("Articoli Non Movimentati"),
                           QStringLiteral("Ultimi P.Vendita, Cliente"),
                           QStringLiteral("Fornitori degli Articoli"),
                           QStringLiteral("Venduto per Articolo"),
                           QStringLiteral("Movimenti per Articolo"),
                           QStringLiteral("  ''   ''  per Variante"),
                           QStringLiteral("Articoli con carichi negativi"),
                           QStringLiteral("Soggetti a Co.Na.I.")};
    for (int i = 0; i < voci.size(); ++i) {
      // Sales and movements by article belong to a service this program does not have.
      bool on = i < 5 || i == 8 || (i == 9 && CodIso == QLatin1String("IT"));
      d->Opzione(i + 1, voci[i], on);
    }
    d->Opt1()->setChecked(true);
    d->Label3->setText(QStringLiteral("............."));
    d->vrf->setText(QStringLiteral("100"));
    // The first date (articles not moved since), the inventory date, the group and the party.
    d->Label1->setText(QStringLiteral("Data"));
    d->Label2->setText(QStringLiteral("Data Inv."));
    for (MaskEdBox* m : {d->MaskEdBox1, d->MaskEdBox2}) m->SetMask(QStringLiteral("##-##-##"));
    d->MaskEdBox2->SetText(Format(DataLav, QStringLiteral("0#-##-##")));
    d->MaskEdBox5->setToolTip(QStringLiteral("Gruppo Merc."));
    d->MaskEdBox5->setPlaceholderText(d->MaskEdBox5->toolTip());
    d->Text3->setToolTip(QStringLiteral("Codice Cliente/Fornitore"));
    d->Text3->setPlaceholderText(d->Text3->toolTip());
    for (QWidget* w : std::initializer_list<QWidget*>{d->Label1, d->Label2, d->MaskEdBox1, d->MaskEdBox2, d->MaskEdBox5, d->Text3})
      w->show();
    ShowModal(d);
    // The Tag set before the dialog doubles as its answer: if it no longer holds the same text, or
    // the dialog is gone, nothing is printed.
    if (!d || d->Tag != kStampe) return 0;
    PointerGuard wait(PointerGuard::Hourglass);
    // Used by options 4 and 5 alone. A blank box gives 0, and then the report is not limited to
    // one party.
    const long cf = codice(d);
    switch (d->Scelta()) {
      case 1: {
        // The list as shown, with the first sale price the definition prints.
        db::Recordset* rs = elenco();
        if (!rs) return 0;
        auto righe = std::make_shared<db::Recordset>();
        // The query is derived from the list's own, so the list's parameters are passed along with
        // it.
        righe->OpenParams(QueryAttiva(*rs, QStringLiteral(", PREZZ_VEN1"), 0), rs->Params(), DatArticol->ConnectionString());
        int mode = 99;
        QString none;
        StampRpt(0, mode, 0, PathStampe + QStringLiteral("Articoli.rpt"), FonteStampa::Da(righe), StmpTab, StmpFrm, none, StmpOrd,
                 StmpPar);
        break;
      }
      case 2:
        // The same dialog is shown a second time with other questions, and its result becomes the
        // result of this section.
        return DialogoInventario(d);
      case 3: {
        const QString t = d->MaskEdBox1->Text();
        const QDate g = QDate::fromString(t, QStringLiteral("dd-MM-yy"));
        if (!g.isValid()) {
          MsgBox(DizionMsg(223), vbInformation, kMorvo);
          return -1;
        }
        // Qt reads a two-digit year as 19yy, so years before 1950 are moved to the next century.
        // "15-03-24" is read as 1924 and becomes 2024, while "15-03-75" stays 1975.
        const QDate g2 = g.year() < 1950 ? g.addYears(100) : g;
        // For 15 March 2024 the formula reads Form1+Date(2024,3,15).
        rapporto(QStringLiteral("ArtNoMov.rpt"), QString(),
                 QStringLiteral("Form1+Date(%1,%2,%3)").arg(g2.year()).arg(g2.month()).arg(g2.day()));
        break;
      }
      case 4:
        // With 120 in the code box the selection is {tbUltVend.CODICE_CF} = 120; with 0 it stays
        // empty and every party is printed.
        rapporto(QStringLiteral("UltPVend.rpt"), cf > 0 ? QStringLiteral("{tbUltVend.CODICE_CF} = %1").arg(cf) : QString());
        break;
      case 5:
        rapporto(QStringLiteral("FornArt.rpt"), cf > 0 ? QStringLiteral("{tbArtForn.CODICE_CF} = %1").arg(cf) : QString());
        break;
      case 9: {
        // The layers of the chosen warehouse, negative ones among them.
        const CondizioneSql strati = StratiArticoli(Suffisso(), OrdineConfigurato());
        auto righe = std::make_shared<db::Recordset>();
        righe->OpenParams(strati.sql, strati.params, DatArticol->ConnectionString());
        Tool* dep = ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("Deposito"));
        // This case calls StampRpt directly instead of going through rapporto, so it has to empty
        // the shared formulas itself.
        StmpFrm.clear();
        QString testo = dep ? dep->Text() : QString();
        // The warehouse name goes between single quotes, so a quote inside it is doubled: L'Aquila
        // becomes SEZIONEMAG+'L''Aquila'. Left single, it would end the text early.
        StmpFrm.append(QStringLiteral("SEZIONEMAG+'%1'").arg(testo.replace(QLatin1Char('\''), QLatin1String("''"))));
        int mode = 99;
        QString none;
        StampRpt(0, mode, 0, PathStampe + QStringLiteral("ArticoliCarichi.rpt"), FonteStampa::Da(righe), StmpTab, StmpFrm, none,
                 StmpOrd, StmpPar);
        break;
      }
      case 10:
        rapporto(QStringLiteral("ArticoliConai.rpt"));
        break;
      default:
        break;
    }
    return 0;
  });
  delete d.data();
}

// Turns the dialog of ElabStampeArt into the inventory's second step, shows it again and prints
// from its answers. The date and the group must be read first, because their boxes are cleared
// below and then ask for codes. The dialog stays the caller's to delete. A cancelled dialog or a
// refused question returns 0, as a normal end.
int frmPrdArt::DialogoInventario(frmSqlXX* d) {
  // What the first dialog asked, before the boxes change meaning.
  const QString data = d->MaskEdBox2->Text();
  const long gruppo = long(Val(d->MaskEdBox5->Text().trimmed()));
  d->Tag = kInventario;
  d->setWindowTitle(DizionMsg(1294));
  d->Opzione(1, QStringLiteral("Ordina per Codice"));
  d->Opzione(2, QStringLiteral("... per Descrizione"));
  d->Opzione(3, QStringLiteral("... per Variante 1-2"));
  // The options left over from the first step are blanked and switched off, so that only the three
  // sort orders can be chosen.
  for (int i = 4; i <= 10; ++i) d->Opzione(i, QStringLiteral(" "), false);
  d->Opt1()->setChecked(true);
  d->vrf->setText(QStringLiteral("101"));
  d->Label1->setText(QStringLiteral("Cod."));
  d->Label2->setText(QStringLiteral("Cod."));
  // The boxes still carry the date mask and the contents of the first step; the new mask forces
  // capitals, as the codes are compared that way on screen.
  for (MaskEdBox* m : {d->MaskEdBox1, d->MaskEdBox2, d->MaskEdBox3, d->MaskEdBox5}) {
    m->SetMask(QStringLiteral(">&&&&&&&&&&&&&&&"));
    m->clear();
    m->setEnabled(true);
  }
  d->MaskEdBox3->setToolTip(DizionMsg(981));
  d->MaskEdBox5->setToolTip(DizionMsg(825));
  d->MaskEdBox6->clear();
  d->MaskEdBox6->setToolTip(QStringLiteral("Marca"));
  d->Text3->SetText(QString());
  d->Text3->setToolTip(QStringLiteral("Fornitore"));
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{d->MaskEdBox3, d->MaskEdBox5, d->MaskEdBox6, d->Text3})
    e->setPlaceholderText(e->toolTip());
  d->Check1->setText(QStringLiteral("Raggruppa per Gruppo Merc."));
  d->Check1->setEnabled(false);
  d->Command3->setEnabled(false);
  d->Label3->hide();
  d->Combo1->clear();
  d->Combo1->addItems({QStringLiteral("Una riga per carico"), QStringLiteral("Una riga per articolo")});
  DizionCmbBx(347, 1, d->Combo1, false);
  d->Combo1->setCurrentIndex(0);
  d->Combo1->setEnabled(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{d->MaskEdBox3, d->MaskEdBox5, d->MaskEdBox6, d->Text3, d->Check1, d->Combo1})
    w->show();
  ShowModal(d);
  if (!d || d->Tag != kInventario) return 0;
  // With both ends of the code range blank the whole warehouse would be printed. When CnfLimitMg
  // is on, that has to be confirmed first.
  if (CnfLimitMg && d->MaskEdBox1->ClipText().trimmed().isEmpty() && d->MaskEdBox2->ClipText().trimmed().isEmpty() &&
      MsgBox(DizionMsg(1510) + QStringLiteral("\n\n") + DizionMsg(641), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return 0;
  CondizioniInventario c;
  c.suffisso = Suffisso();
  c.data = data;
  c.fornitore = long(Val(d->Text3->Text().trimmed()));
  c.gruppo = gruppo;
  c.primoCodice = d->MaskEdBox1->ClipText();
  c.ultimoCodice = d->MaskEdBox2->ClipText();
  c.marca = long(Val(d->MaskEdBox6->ClipText().trimmed()));
  c.var = d->MaskEdBox3->ClipText();
  c.var1 = d->MaskEdBox5->ClipText();
  // Code order is the fallback: it applies when neither the second nor the third option is
  // checked.
  c.ordine = d->Opt2()->isChecked() ? QStringLiteral("DESCRIZION") : d->Opt3()->isChecked() ? QStringLiteral("VAR") : QStringLiteral("CODICE");
  c.perGruppo = d->Check1->Value() == 1;
  // Index 0 of the combo is one row per load and index 1 one row per article, so anything but 0
  // asks for the grouped form.
  return StampaInventario(c, d->Anteprima(), d->Combo1->currentIndex() != 0);
}

// Lays out the whole inventory as cells in memory, then sends each cell either to the printer or
// to the preview's recordset. An invalid date or a preview that cannot be prepared ends with -1.
int frmPrdArt::StampaInventario(const CondizioniInventario& c, bool anteprima, bool perArticolo) {
  ErrSection s(QStringLiteral("Sect. StampaInventario()"));
  return s.run([&] {
    auto cn = Catalogo::Articoli().connessione();
    const ContestoDitta ditta = ContestoDaGlobali();
    // Checked before anything is read or sent to the printer.
    if (!DataInventarioValida(*cn, ditta, c.data)) {
      MsgBox(DizionMsg(223), vbInformation, kMorvo);
      return -1;
    }
    PointerGuard wait(PointerGuard::Hourglass);
    ImpaginazioneInventario p;
    IntestazioneInventario(ContestoDaGlobali(), *Catalogo::Anni().connessione(), p);
    Tool* dep = ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("Deposito"));
    p.deposito = dep ? dep->Text() : QString();
    // The dashes are taken out because the format puts them in again.
    p.data = Format(c.data.trimmed().remove(QLatin1Char('-')), QStringLiteral("0#-##-##"));
    p.gruppo = c.gruppo;
    p.perGruppo = c.perGruppo;
    p.perArticolo = perArticolo;
    QString fq = QStringLiteral("**");
    GestNumDecD(nullptr, fq);
    p.formatoQuantita = fq;
    p.decimaliPrezzo = ditta.CnfNumDecD;
    p.decimaliValuta = ditta.NumDec;
    std::shared_ptr<db::Connection> varie;
    // The connection is opened at the first group name asked for and kept for the following ones;
    // a layout that asks for none never opens it. The function captures locals by reference, so p
    // must not be used after this call returns.
    p.nomeGruppo = [&](long g) {
      if (!varie) varie = Catalogo::Varie().connessione();
      return NomeGruppoMerceologico(*varie, g);
    };
    const QVector<CellaInventario> celle = ImpaginaInventario(ContestoDaGlobali(), LeggiInventario(*cn, ditta, c), p);
    Stampante& pr = Printer();
    // Printer() hands out a shared object, so its font is remembered here and put back before the
    // document ends.
    const QString font = pr.FontName;
    const double size = pr.FontSize;
    std::shared_ptr<db::Connection> cs;
    std::shared_ptr<db::Recordset> rs;
    int counter = 0;
    // Here -1 is the result that lets the preview go on; any other ends the print.
    if (anteprima && StampVid0(0, cs, rs, QStringLiteral("tbStamp"), counter) != -1) return -1;
    int pagina = 1;
    for (const CellaInventario& k : celle) {
      // A page is ejected when the page number changes: cells on pages 1, 1, 2 cause one NewPage,
      // before the third. This relies on the cells arriving in page order. The preview needs no
      // eject, since each cell carries its page number into StampCalc.
      if (!anteprima && k.pagina != pagina) {
        pr.NewPage();
        pagina = k.pagina;
      }
      // The cells are constant, so the call below works on copies.
      QVariant v = k.valore, dec = k.decimali;
      QString f = k.formato;
      int zero = 0;
      // rs is null when printing, because only StampVid0 fills it.
      StampCalc(v, f, k.colonna, k.riga, 0, true, zero, anteprima ? -1 : 0, rs.get(), k.pagina, dec, 1, 9999, nullptr);
    }
    if (anteprima) {
      StampVid(cs, rs, 1, 9999, 0, 0);
    } else {
      pr.FontName = font;
      pr.FontSize = size;
      pr.EndDoc();
    }
    return 0;
  });
}

void frmPrdArt::StampaDistinta() {
  db::Recordset* rs = DatArticol->Recordset() ? DatArticol->Recordset().get() : nullptr;
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return;
  // Only an article with a bill of materials has one to print.
  if (rs->HasField(QStringLiteral("DIST")) && rs->Value(QStringLiteral("DIST")).toInt() == 0) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar24_ToolClick()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    SvuotaRichiesta();
    // CnfOrdCD equal to 1 sorts the components by code, any other value by their SQZ column.
    StmpOrd[0] = CnfOrdCD == 1 ? QStringLiteral("tbDistt+CODICE") : QStringLiteral("tbDistt+SQZ");
    // For article 57 the selection is ({tbDist.Numero} = 57), so only that article's bill is
    // printed.
    QString selection = QStringLiteral("({tbDist.Numero} = ") + QString::number(rs->Value(QStringLiteral("NUMERO")).toLongLong()) + QLatin1Char(')');
    int mode = 0;
    StampRpt(0, mode, 0, PathStampe + QStringLiteral("DistBase.rpt"), FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
    return 0;
  });
}
