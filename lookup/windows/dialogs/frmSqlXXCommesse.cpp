// The print-type dialog for the job orders' prints and analyses ("Stampe Commesse",
// "Analisi Commesse"): which fields each option offers (the dates, the customer, work
// centre, operator and department selections, the rows' state), the default dates of
// the caller's year and the pickers that fill the selections. The codes reach the
// caller as the pickers wrote them; the caller reads them as numbers.
#include <QComboBox>
#include <QPushButton>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/ActiveBar.h"

using namespace morvo;

namespace {

// The Tag values this code answers to. The handlers below return at once under any other Tag,
// because the dialog and its boxes also serve other prints.
const QString kStampe = QStringLiteral("Stampe Commesse");
const QString kAnalisi = QStringLiteral("Analisi Commesse");

// Exact match against a list of keys. The literals are read as UTF-8, so the accented "Q.tà"
// captions compare correctly.
bool tra(const QString& k, std::initializer_list<const char*> l) {
  for (const char* s : l)
    if (k == QString::fromUtf8(s)) return true;
  return false;
}

}  // namespace

bool frmSqlXX::FamigliaCommesse() const { return Tag == kStampe || Tag == kAnalisi; }

// The year is the last two digits of Text1, or AnnoSfx when Text1 is blank: "2024" gives
// "01-01-24".
QString frmSqlXX::DataDa() const {
  const QString y = Text1->text().trimmed().isEmpty() ? AnnoSfx : Text1->text().trimmed().right(2);
  return QStringLiteral("01-01-") + y;
}

// Takes day and month from the first four characters of DataLav and the year by the same rule as
// DataDa: "1503" with "2024" in Text1 gives "15-03-24".
QString frmSqlXX::DataA() const {
  const QString y = Text1->text().trimmed().isEmpty() ? AnnoSfx : Text1->text().trimmed().right(2);
  const QString d = DataLav.left(4);
  return d.left(2) + QLatin1Char('-') + d.mid(2, 2) + QLatin1Char('-') + y;
}

// Option 1 has its own starting state; the others share AttivaCC, which tells them apart by number
// and key.
void frmSqlXX::opzioneScelta(int i) {
  if (!FamigliaCommesse()) return;
  if (i == 1)
    Opt1_Click();
  else
    AttivaCC(i);
}

void frmSqlXX::Opt1_Click() {
  if (!FamigliaCommesse()) return;
  // Label3's caption is saved once, before AttivaCC can replace it with message 959. Later tests
  // use the saved text, so they don't depend on which option was chosen before.
  if (!chiaviPrese_) {
    chiaveLabel3_ = Label3->text();
    chiaviPrese_ = true;
  }
  // The date boxes' design-time captions.
  if (Label1->text().isEmpty()) Label1->setText(QStringLiteral("Dal"));
  if (Label2->text().isEmpty()) Label2->setText(QStringLiteral("al"));
  ErrSection s(QStringLiteral("Sect. Opt1_Click()"));
  s.run([&] {
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox5,
                                                      MaskEdBox6, Text2, Text3, Command3, Command6, Command66, Check1, Label3, Combo1})
      w->show();
    // Under "Stampe Commesse" the first option uses this button for customers; Command3_Click
    // makes the same test, so the two must change together.
    Command3->setEnabled(Tag == kStampe && Opt[0]->isChecked());
    Command3->setToolTip(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{Command6, Command66, MaskEdBox5, MaskEdBox6, Check1, Check2, Check3}) w->setEnabled(false);
    // Both dates, with their defaults.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, MaskEdBox1, MaskEdBox2}) w->setEnabled(true);
    // Only an empty box gets its default, so dates already typed survive. AttivaCC empties both
    // boxes, so coming back from an option without dates fills them again.
    if (MaskEdBox1->ClipText().trimmed().isEmpty()) MaskEdBox1->SetText(DataDa());
    if (MaskEdBox2->ClipText().trimmed().isEmpty()) MaskEdBox2->SetText(DataA());
    // Compares the saved caption, not the one displayed, which AttivaCC may have changed.
    Combo1->setEnabled(chiaveLabel3_ == DizionMsg(1371) || chiaveLabel3_ == QLatin1String("Righe Evase"));
    Label3->setEnabled(Combo1->isEnabled());
    // Codes and names picked for an earlier option must not reach the caller with this one.
    for (MaskEdBox* b : {MaskEdBox3, MaskEdBox4, MaskEdBox5, MaskEdBox6}) b->SetText(QString());
    Text3->setText(QString());
    Text2->setText(QString());
    MaskEdBox3->setEnabled(false);
    if (Tool* t = ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Stampa"))) t->SetEnabled(false);
    return 0;
  });
}

// Works in two passes: first everything optional is disabled and emptied, then the fields of the
// chosen option are enabled by its key. A field enabled before the reset would be lost, so new
// rules belong after it.
void frmSqlXX::AttivaCC(int i) {
  if (!FamigliaCommesse()) return;
  if (!chiaviPrese_) {
    chiaveLabel3_ = Label3->text();
    chiaviPrese_ = true;
  }
  // The key is the untranslated caption, so the comparisons below hold in whatever language the
  // options are displayed.
  const QString key = Chiave(i);
  const bool analisi = Tag == kAnalisi;
  ErrSection s(QStringLiteral("Sect. AttivaCC()"));
  s.run([&] {
    // What every option starts from.
    Combo2->hide();
    Combo500->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Command6, MaskEdBox3, Command3, MaskEdBox5, Check1}) w->show();
    Command3->setToolTip(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{Command66, MaskEdBox1, MaskEdBox2, MaskEdBox4, MaskEdBox5, MaskEdBox6}) w->setEnabled(false);
    // The masks are restored at each choice because Command66_Click widens the one of MaskEdBox6
    // and the "Lista Prelievo" options narrow it.
    Maschera(MaskEdBox4, Lettere(40));
    Maschera(MaskEdBox6, Lettere(20));
    MaskEdBox1->SetText(QString());
    MaskEdBox2->SetText(QString());
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Command3, Command6}) w->setEnabled(false);
    if (Tool* t = ActiveBar21->FindTool(QStringLiteral("Principale"), QStringLiteral("Stampa"))) t->SetEnabled(false);
    for (MaskEdBox* b : {MaskEdBox3, MaskEdBox4, MaskEdBox5, MaskEdBox6}) b->SetText(QString());
    Text3->setText(QString());
    Text2->setText(QString());
    if (tra(key, {"Elenco Lavoraz./Operat.", "Lista Articoli/Lavoraz. ...", "Riassunto Articoli/Lavorazioni"})) {
      Command66->setEnabled(true);
      Command66->setToolTip(DizionMsg(772));
    }
    if (tra(key, {"Elenco Lavoraz./Operat.", "Stati di Lavorazione", "Ore Differenza"})) Command3->setToolTip(DizionMsg(1137));
    MaskEdBox3->setEnabled(false);

    // The dates: only the options that select by them.
    const bool date = (i == 2 && key == QLatin1String("Elenco Lavoraz./Operat.")) || (analisi && (i == 3 || i == 4 || i == 7)) ||
                      tra(key, {"Stampa Commissioni", "Lista Articoli/Lavoraz. ...", "Dettaglio completo (Liste Prelievo)"});
    if (!analisi && i == 2) {
      Check1->setEnabled(true);
      Check1->setToolTip(QString());
    }
    // From here Label3's enabled state doubles as a flag: whoever enables it also asks for Combo1,
    // which is settled further down.
    Label3->setEnabled(false);
    QString label3 = chiaveLabel3_;
    if (!analisi && i == 6 && key == QLatin1String("Ore Differenza")) {
      Label3->setEnabled(true);
      label3 = QStringLiteral("Stato Evas.");
      Label3->setText(DizionMsg(959));
      DizionCmbBx(10, 10, Combo1, true);
    }
    // These two captions get no selections under "Stampe Commesse"; under "Analisi Commesse" the
    // caption is not considered here.
    if (analisi || !tra(key, {"Stampa Documento", "Preventivi-Consuntivi"})) {
      if (!(analisi && i == 7)) {
        // Works by exclusion: an option whose caption is not listed gets both the work centre and
        // operator pickers. The space before "Videata" is part of the key.
        const bool selezioni = !key.startsWith(QLatin1String(" Videata")) && !key.startsWith(QLatin1String("Lista Prelievo")) &&
                               !tra(key, {"Solo Articoli", "Testata e Note", "Stampa Commissioni", "Lista Articoli/Lavoraz. ...",
                                          "Lista Centri Produzione", "Lista Costi Produzione", "Dettaglio completo (Liste Prelievo)"});
        if (selezioni) {
          Command3->setEnabled(true);
          Command6->setEnabled(true);
          // Of the options with pickers, the second also takes a department.
          if (i == 2) MaskEdBox6->setEnabled(true);
        }
      }
      if (key == QLatin1String("Lista Articoli/Lavoraz. ...")) {
        Label3->setEnabled(true);
        Label3->setText(DizionMsg(959));
        DizionCmbBx(11, 10, Combo1, true);
      }
      if (tra(key, {"Lista Costi Produzione", "Lista Prelievo (Q.tà)", "Lista Prelievo (Q.tà/Dispon.)"})) Label3->setEnabled(true);
      // The prefix covers both quantity variants. Their department is at most three characters in
      // upper case, replacing the mask set above: "a1b" becomes "A1B".
      if (key.startsWith(QLatin1String("Lista Prelievo"))) {
        MaskEdBox6->setEnabled(true);
        Maschera(MaskEdBox6, QStringLiteral(">&&&"));
        MaskEdBox6->setToolTip(DizionMsg(1348));
      }
    }
    // Options without a list leave Combo1 at -1, no choice; those with one start on its first
    // entry, provided the list has any.
    Combo1->setCurrentIndex(-1);
    Combo1->setEnabled(false);
    if (Label3->isEnabled() && key != QLatin1String("Stampa Documento") && Combo1->count() > 0) {
      Combo1->setEnabled(true);
      Combo1->setCurrentIndex(0);
    }
    (void)label3;
    Check2->setEnabled(false);
    Check3->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, MaskEdBox1, MaskEdBox2}) w->setEnabled(date);
    // The boxes were emptied above, so the defaults are written without a test, unlike in
    // Opt1_Click. In "Analisi Commesse" options 3, 4 and 7 take dates whatever their caption.
    if (date) {
      MaskEdBox1->SetText(DataDa());
      MaskEdBox2->SetText(DataA());
    }
    return 0;
  });
}

// ---- The pickers -----------------------------------------------------------------------------

void frmSqlXX::Command3_Click() {
  if (!FamigliaCommesse()) return;
  if (Tag == kStampe && Opt[0]->isChecked()) {
    // "Dettaglio completo": the job orders of one customer.
    qlonglong code = 0;
    QString name;
    // The picker is lent from outside and may not be set; calling an empty std::function would
    // throw. On false the boxes keep what they had.
    if (ScegliCliente && ScegliCliente(this, code, name)) {
      MaskEdBox5->SetText(QString::number(code));
      MaskEdBox3->SetText(name);
    }
    return;
  }
  // The final "+" asks SeekXXX to copy the pick back: the code into MaskEdBox5 and the description
  // into MaskEdBox3. The title needs a variable because SeekXXX takes it by reference and may
  // change it.
  QString title = QStringLiteral("Centri di Lavoro (Commesse)+");
  SeekXXX(title, seekxxx::AsCaller(this));
}

void frmSqlXX::Command6_Click() {
  // The tool tip acts as the switch: without message 1138 on the button the click does nothing.
  if (!FamigliaCommesse() || Command6->toolTip() != DizionMsg(1138)) return;
  // The pick comes back as the code in Text3 and the name in MaskEdBox4.
  QString title = QStringLiteral("Operatori (Commesse)+");
  SeekXXX(title, seekxxx::AsCaller(this));
}

void frmSqlXX::Command66_Click() {
  if (!FamigliaCommesse()) return;
  qlonglong code = 0;
  QString name;
  if (ScegliCliente && ScegliCliente(this, code, name)) {
    // The customer goes to Text2 and MaskEdBox6 here, since MaskEdBox5 and MaskEdBox3 hold the
    // work centre for these options.
    Text2->setText(QString::number(code));
    // The customer's whole name (the department's mask is shorter).
    Maschera(MaskEdBox6, Lettere(100));
    MaskEdBox6->SetText(name);
  }
}
