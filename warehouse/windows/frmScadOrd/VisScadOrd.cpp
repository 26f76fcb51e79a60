// The openers of the order schedule: the side's key, tag, tables, causes and what the
// supplier side does not use hidden; the window placed in the main window and the
// side's menu tool held while it is open.
#include "warehouse/windows/frmScadOrd/VisScadOrd.h"

#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/Principale.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "warehouse/engine/MdScadOrd.h"
#include "warehouse/windows/frmScadOrd/frmScadOrd.h"

using namespace morvo;

namespace {
// One name serves three uses: the action registered for the menu, the lookup of the menu tool, and
// the window's Tag. Changing it here alone would break the match with the menu.
QString nomeStrumento(int ocof) {
  return ocof == 1 ? QStringLiteral("Scadenzario Ordini Fornitore") : QStringLiteral("Scadenzario Ordini Cliente");
}
}  // namespace

// Takes charge of the window it is given: 0 means it is open and placed, any other result means it
// has been unloaded here. The side, 1 for supplier and 0 for customer, must be set up before
// Form_Load, and the data is opened after it.
int ElabScadOrd(frmScadOrd* frm, int ocof, MainFrame* main) {
  // The guarded pointer turns null if the window is destroyed during one of the calls below, which
  // is why w is tested again after loading, opening data and placing.
  QPointer<frmScadOrd> w = frm;
  if (!VerifUT(2)) {
    if (w) UnloadForm(w);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. ElabScadOrd()"));
  const int esito = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QString nome = nomeStrumento(ocof);
    // RegistraScadOrd looks for these same two keys to refuse a second window of a side, so they
    // must change in both places.
    w->Chiave = ocof == 1 ? QStringLiteral("Tremilaseic") : QStringLiteral("Tremilacinq");
    CollForm.Add(w, w->Chiave);
    w->Tag = nome;
    w->OCOF = ocof;
    // Without a main window or a matching tool this is null, and the title falls back to the
    // tool's name.
    Tool* menu = main && main->MainBar() ? main->MainBar()->FindTool(QStringLiteral("Morvo"), nome) : nullptr;
    w->setWindowTitle(menu && !menu->Caption().isEmpty() ? menu->Caption() : nome);
    if (ocof == 1) {
      // what only the customer side uses
      for (QWidget* c : std::initializer_list<QWidget*>{w->Label4, w->DBCombo2, w->Label1, w->Text2, w->Command3, w->Check3}) c->hide();
      w->Strumento(QStringLiteral("Stampa"))->SetEnabled(false);
      for (const char* t : {"Simulation", "ModDDT", "ModCOM", "ModDDTS", "Edit", "Import"})
        w->Strumento(QString::fromLatin1(t))->SetVisible(false);
      w->GridSO->Column(10).Visible = false;
      w->GridSO->Column(12).Visible = false;
      w->GridSO->Column(7).Visible = false;
      w->GridSO->Column(8).Visible = false;
      w->GridSO->ReBind();
    }
    if (w->Form_Load() != 0 || !w) return -1;
    if (ocof == 1) {
      QStringList l{QStringLiteral("Supplier,Supplier")};
      int set = 2;
      ActBarIco(w->Command1, l, set);
      QPalette p = w->GridSO->palette();
      p.setColor(QPalette::Base, QColor(255, 224, 192));
      w->GridSO->setPalette(p);
    }
    QString varie = Catalogo::Varie().percorso(), moviment = Catalogo::Moviment().percorso();
    std::shared_ptr<db::Recordset> rs;
    // Drops the previous recordset before each opening, so that one control's data is not carried
    // into the next. It succeeds only if the opening worked and the window still exists.
    const auto apri = [&](DataControl* dc, QString& path, const CondizioneSql& q, std::shared_ptr<db::Connection>& cn) {
      QString sql = q.sql;
      rs.reset();
      return ApriDBAdo(w, dc, path, sql, cn, rs, q.params) == 0 && w;
    };
    // Only the customer side opens this source; for the supplier side the test stops before the
    // call.
    if (ocof == 0 && !apri(w->DatSL, varie, StatiLavScad(), w->CnVarie)) return -1;
    if (!apri(w->DatGrpMr, varie, GruppiScad(), w->CnVarie)) return -1;
    if (!apri(w->DatCaus, varie, ocof == 1 ? CausaliScad(QStringLiteral("C"), QStringLiteral("F")) : CausaliScad(QStringLiteral("S"), QStringLiteral("C")),
              w->CnVarie))
      return -1;
    if (!apri(w->DatSO, moviment, ElencoVuotoScad(ocof), w->CnMov)) return -1;
    for (DataCombo* c : {w->DBCombo2, w->DBCombo5}) c->setCurrentIndex(-1);
    // The period starts on 1 January of the working year: an AnnoSfx ending in 24 gives 01-01-24.
    w->MaskEdBox1->SetText(QStringLiteral("01-01-") + AnnoSfx.right(2));
    w->MaskEdBox2->SetText(DataCifreTrattini(DataLav));
    w->LabelCF->setToolTip(DizionMsg(ocof == 1 ? 773 : 772));
    // the cause of the documents a run makes: customer unload 5, supplier load 3
    for (int i = 0; i < w->DBCombo1->count(); ++i)
      if (w->DBCombo1->ItemValue(i).toInt() == (ocof == 1 ? 3 : 5)) {
        // The combo's index and its row source are moved together so both stand on the same cause.
        // If no cause matches, neither is moved.
        w->DBCombo1->setCurrentIndex(i);
        w->DBCombo1->MoveRowSourceTo(i);
        break;
      }
    w->StrAdo0 = ColonneScad(ocof);
    // The menu tools are disabled only after the window is placed, so a failure up to this point
    // leaves them usable.
    if (VisFinest(main, w, 0, QString()) != 0 || !w) return -1;
    if (main && main->MainBar())
      for (const char* band : {"Morvo", "zToolbar1"})
        if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), nome)) t->SetEnabled(false);
    DizionForm(1, QStringLiteral("frmScadOrd"), w, QString());
    DizionCmbBx(11, 1, w->Combo1, false);
    DizionCmbBx(15, 1, w->Combo5, false);
    DizionCmbBx(255, 1, w->Combo2, false);
    // Done after the lists are filled, so that the three combos open with nothing selected.
    for (QComboBox* c : {w->Combo1, w->Combo5, w->Combo2}) c->setCurrentIndex(-1);
    if (ocof == 1) {
      w->GridSO->Column(20).Caption = DizionMsg(1594);
      w->GridSO->ReBind();
    }
    if (!dizionario::Italiano()) InsTextTTT(w->MaskEdBox22->toolTip(), w->MaskEdBox20);
    return 0;
  });
  SetMousePointer(vbDefault);
  // Common clean-up for each failed step above; w is already null if the window closed itself.
  if (esito != 0 && w) UnloadForm(w);
  return esito;
}

// The side is captured by value because the action runs long after this loop has ended.
void RegistraScadOrd() {
  for (int ocof : {0, 1})
    Principale::RegistraAzione(nomeStrumento(ocof), [ocof](Principale* main, Tool*, const QString&) {
      // one window a side: the tool is held while it is open
      if (CollForm.Contains(ocof == 1 ? QStringLiteral("Tremilaseic") : QStringLiteral("Tremilacinq"))) return -1;
      // The new window is handed over without being kept here, since ElabScadOrd unloads it on
      // failure.
      return ElabScadOrd(new frmScadOrd, ocof, main);
    });
}
