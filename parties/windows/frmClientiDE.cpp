/*
 * Shows a few columns of a record owned by the opener, in one panel whose boxes serve several
 * purposes. The constructor builds each group hidden; VisClientiDE then shows, masks and binds
 * those that the kind needs, and puts the opener's own recordset behind them. Leaving a box runs
 * Lascia, which checks the entry by kind and mask before it reaches the record. Nothing here saves
 * the record to the database.
 */
#include "parties/windows/frmClientiDE.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/engine/MdStdFido.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// Marks kind 5: VisClientiDE puts it in Tag, and Lascia compares Tag with it before filling in a
// missing date.
const QString kRettifica = QStringLiteral("N° Registrazione Rettifica");

// Writes a number with up to 15 significant digits, no trailing zeros and the decimal separator in
// use: 12.50 becomes "12,5" where the separator is a comma.
QString numero(double v) {
  QString s = QString::number(v, 'g', 15);
  s.replace(QLatin1Char('.'), DecimalSeparator());
  return s;
}

}  // namespace

frmClientiDE::frmClientiDE(QWidget* parent) : ElencoScheda(parent) {
  setObjectName(QStringLiteral("frmClientiDE"));
  setWindowTitle(QStringLiteral("Documenti Esclusi (Pilota)"));
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Stampa"}, {1, "Uscita", nullptr, "Uscita (Esc)"}});
  QVBoxLayout* top = Cornice();
  DatCF = new DataControl(this, QStringLiteral("DatCF"));
  DatCF->hide();
  // The panel has a single page and works on one record, so DatCF stays hidden and no list is
  // offered.
  SchedaSola(DatCF);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* f1 = new QGridLayout(Frame1);
  MaskEdBox19 = Casella(Frame1, QStringLiteral("MaskEdBox19"), QStringLiteral("#####"));
  // The mask is more than looks: Lascia recognises a date box by comparing with this exact text.
  MaskEdBox20 = Casella(Frame1, QStringLiteral("MaskEdBox20"), QStringLiteral("##-##-##"));
  f1->addWidget(MaskEdBox19, 0, 0);
  f1->addWidget(MaskEdBox20, 0, 1);
  Frame1->hide();
  top->addWidget(Frame1);

  Frame2 = new QGroupBox(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* f2 = new QGridLayout(Frame2);
  Label2 = new QLabel(QStringLiteral("Tipo Cassa"), Frame2);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label1 = new QLabel(QStringLiteral("Causale Riten."), Frame2);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label10 = new QLabel(QStringLiteral("ENASARCO %  Integrativo %"), Frame2);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label5 = new QLabel(QStringLiteral("Rit. Acc.% su   % Imponibile"), Frame2);
  Label5->setObjectName(QStringLiteral("Label5"));
  // These four boxes get no mask here because their content depends on the kind: percentages for 2
  // and 3, numbers and dates for 10 and 11.
  MaskEdBox90 = Casella(Frame2, QStringLiteral("MaskEdBox90"));
  MaskEdBox91 = Casella(Frame2, QStringLiteral("MaskEdBox91"));
  MaskEdBox92 = Casella(Frame2, QStringLiteral("MaskEdBox92"));
  MaskEdBox93 = Casella(Frame2, QStringLiteral("MaskEdBox93"));
  MaskEdBox1 = Casella(Frame2, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = Casella(Frame2, QStringLiteral("MaskEdBox2"));
  f2->addWidget(Label5, 0, 0);
  f2->addWidget(MaskEdBox90, 0, 1);
  f2->addWidget(MaskEdBox91, 0, 2);
  f2->addWidget(Label10, 1, 0);
  f2->addWidget(MaskEdBox92, 1, 1);
  f2->addWidget(MaskEdBox93, 1, 2);
  f2->addWidget(Label1, 2, 0);
  f2->addWidget(MaskEdBox1, 2, 1);
  f2->addWidget(Label2, 3, 0);
  f2->addWidget(MaskEdBox2, 3, 1);
  // Hidden one by one as well as with their frame, since showing Frame2 would otherwise bring them
  // up for kind 3 too.
  Label2->hide();
  MaskEdBox2->hide();
  Frame2->hide();
  top->addWidget(Frame2);

  Label3 = new QLabel(QStringLiteral("Descrizione operazione"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Check11 = new CheckBox(QStringLiteral("Bloccato"), this, QStringLiteral("Check11"));
  Check2 = new CheckBox(QStringLiteral("Controllo"), this, QStringLiteral("Check2"));
  Check1 = new CheckBox(QStringLiteral("Importo saldato"), this, QStringLiteral("Check1"));
  for (QWidget* w : QList<QWidget*>{Label3, Text1, Check11, Check2, Check1}) {
    top->addWidget(w);
    w->hide();
  }
  top->addStretch(1);
  for (QWidget* w : QList<QWidget*>{MaskEdBox19, MaskEdBox20, MaskEdBox90, MaskEdBox91, MaskEdBox92, MaskEdBox93, MaskEdBox1,
                                     MaskEdBox2, Text1})
    Campo(w);
  // Check boxes have no text to validate, so they are recorded at the click and not when they are
  // left.
  for (CheckBox* c : {Check11, Check2, Check1}) connect(c, &QCheckBox::clicked, this, [this, c] { RegistraCampo(DatCF, c); });
}

// The kind has to be tested along with the box, because kinds 10 and 11 use the same four boxes
// for registration and document numbers and dates.
bool frmClientiDE::percentuale(MaskEdBox* b) const {
  return (Tipo == 2 || Tipo == 3) && (b == MaskEdBox90 || b == MaskEdBox91 || b == MaskEdBox92 || b == MaskEdBox93);
}

// Percentages are rounded and stored here directly; dates and numbers are checked and then stored
// through RegistraCampo. A refusal puts the focus back on the box and returns false.
bool frmClientiDE::Lascia(QWidget* w) {
  const auto& rs = DatCF->Recordset();
  auto* m = qobject_cast<MaskEdBox*>(w);
  // Text boxes, unbound boxes and columns the record lacks skip the checks and are handed on as
  // they stand.
  if (!rs || !m || m->DataField().isEmpty() || !rs->HasField(m->DataField())) {
    RegistraCampo(DatCF, w);
    return true;
  }
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  s.run([&] {
    const QString field = m->DataField();
    // By its mask this covers MaskEdBox20 and, for kinds 10 and 11, also MaskEdBox91 and
    // MaskEdBox93.
    const bool dateBox = m->Mask() == QLatin1String("##-##-##");
    if (percentuale(m)) {
      // An untouched percentage is not rounded again, so merely passing through the box doesn't
      // alter the record.
      if (!m->DataChanged()) return 0;
      if (VrfNum(*m, rs->Value(field)) != 0) {
        ok = false;
        // This return leaves just the lambda; the refusal travels to the caller in ok.
        return 0;
      }
      // Rounded to the price decimals, written back as it is kept.
      const QString t = m->text().trimmed();
      // An emptied box stores null and not 0. Otherwise, with CnfNumDecD at 2, an entry of 4.567
      // is kept and shown as 4.57.
      const QVariant v = t.isEmpty() ? QVariant() : Arrotonda(NumeroMostrato(t), CnfNumDecD);
      rs->SetValue(field, v);
      m->setText(v.isNull() ? QString() : numero(v.toDouble()));
      // With the flag cleared, the next time the box is left without typing it takes the early
      // return above.
      m->SetDataChanged(false);
      return 0;
    }
    if (dateBox) {
      // An empty date is accepted, and an unchanged one isn't checked again.
      if (m->DataChanged() && !m->ClipText().trimmed().isEmpty() && !VrfData(*m, false, 0, 0)) {
        ok = false;
        return 0;
      }
    } else if (m == MaskEdBox19 || ((Tipo == 10 || Tipo == 11) && (m == MaskEdBox90 || m == MaskEdBox92))) {
      // The plain number boxes get the same numeric check as the percentages but no rounding.
      if (m->DataChanged() && VrfNum(*m, rs->Value(field)) != 0) {
        ok = false;
        return 0;
      }
    }
    // Reached only when no check has refused the entry, so a bad value is not stored from here.
    RegistraCampo(DatCF, m);
    // A correction's number with no date yet takes the document's date.
    if (m == MaskEdBox19 && Tag == kRettifica && !m->ClipText().trimmed().isEmpty() && MaskEdBox20->ClipText().trimmed().isEmpty() &&
        !MaskEdBox20->DataField().isEmpty() && rs->HasField(QStringLiteral("DATA"))) {
      // Applies to kind 5 only. A number typed with the date box empty copies DATA into the bound
      // date column; a date already entered is left alone. The box is then refreshed, as it does
      // not have the new value yet.
      rs->SetValue(MaskEdBox20->DataField(), rs->Value(QStringLiteral("DATA")));
      MaskEdBox20->ShowValue(rs->Value(QStringLiteral("DATA")));
    }
    return 0;
  });
  // The focus moves back after the section has ended, once any message of the check has been
  // closed.
  if (!ok) m->setFocus();
  return ok;
}

void frmClientiDE::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Stampa")) {
    StampaFinestra();
  } else if (tool->Name() == QLatin1String("Uscita")) {
    // The box being edited is checked first.
    if (QWidget* f = focusWidget())
      if (!Lascia(f)) return;
    // Reached when the box with the focus passes its check; a refusal leaves the panel open.
    accept();
  }
}


// Works in a fixed order: bind the boxes for the kind, attach the record, unbind columns it lacks,
// set what may be edited, then show. An unlisted kind shows no group at all.
void VisClientiDE(frmClientiDE* frm, int kind, std::shared_ptr<db::Recordset> record, bool editable, const QString& callerCode) {
  QPointer<QDialog> form = frm;
  ErrSection s(QStringLiteral("Sect. VisClientiDE()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // Without a record there is nothing to bind to, so the preparation stops before the panel is
    // touched.
    if (!record) throw pickers::Missing(QStringLiteral("DatMov"));
    frm->Tipo = kind;
    frm->vrf = callerCode;
    frm->setWindowTitle(DizionMsg(1430));
    const auto bind = [&](BoundControl* c, const char* field) { c->SetDataSource(frm->DatCF, QLatin1String(field)); };
    if (kind == 2 || kind == 3) {
      frm->setWindowTitle(DizionMsg(1174));
      frm->Frame2->show();
      bind(frm->MaskEdBox90, "RITACC");
      bind(frm->MaskEdBox91, "RITIMP");
      bind(frm->MaskEdBox92, "ENASARCO");
      bind(frm->MaskEdBox93, "INTEGRAT");
      bind(frm->MaskEdBox1, "TIPOCAUSRIT");
      // Kinds 2 and 3 differ only in this extra box for TIPOCASSA.
      if (kind == 2) {
        frm->Label2->show();
        frm->MaskEdBox2->show();
        bind(frm->MaskEdBox2, "TIPOCASSA");
      }
    } else if (kind == 5 || kind == 6) {
      // Kinds 5 and 6 share boxes and columns; the tag is what gives kind 5 its automatic date.
      if (kind == 5) frm->Tag = kRettifica;
      frm->setWindowTitle(DizionMsg(1175));
      frm->Frame1->show();
      bind(frm->MaskEdBox19, "NUMEROFF");
      frm->MaskEdBox19->setToolTip(QStringLiteral("(NUMEROFF)"));
      bind(frm->MaskEdBox20, "DATAFF");
      frm->MaskEdBox20->setToolTip(QStringLiteral("(DATAFF)"));
    } else if (kind == 10 || kind == 11) {
      frm->setWindowTitle(DizionMsg(1432));
      frm->Frame2->show();
      frm->Label5->setText(DizionMsg(1518) + QLatin1Char('/') + DizionMsg(1101));
      frm->Label10->setText(DizionMsg(770) + QLatin1Char('/') + DizionMsg(1101));
      frm->Label1->hide();
      frm->MaskEdBox1->hide();
      // The masks replace the percentage use of these boxes, and the two date masks must keep this
      // exact text for Lascia to check them as dates.
      Maschera(frm->MaskEdBox90, QStringLiteral("#####"));
      Maschera(frm->MaskEdBox91, QStringLiteral("##-##-##"));
      Maschera(frm->MaskEdBox92, QStringLiteral("#####"));
      Maschera(frm->MaskEdBox93, QStringLiteral("##-##-##"));
      bind(frm->MaskEdBox90, "NUMREG");
      bind(frm->MaskEdBox91, "DATAREG");
      bind(frm->MaskEdBox92, "NUMDOC");
      bind(frm->MaskEdBox93, "DATADOC");
      bind(frm->Check11, "BLOC");
      frm->Check11->show();
      frm->Text1->setEnabled(false);
      if (kind == 11) {
        bind(frm->Text1, "DESCRIZION");
        bind(frm->Check1, "IMPSALD");
        bind(frm->Check2, "RUN");
        for (QWidget* w : QList<QWidget*>{frm->Label3, frm->Text1, frm->Check1, frm->Check2}) w->show();
        // A disabled frame keeps its children disabled in Qt even when they are enabled one by
        // one. For kind 11 the numbers and dates therefore stay read-only although the loop
        // further down enables their boxes.
        frm->Frame2->setEnabled(false);
        // The account number is added to the label when there is one: account 1234 gives the label
        // text followed by " (1234)".
        const QString account = record->HasField(QStringLiteral("NUMCONTO")) ? record->Value(QStringLiteral("NUMCONTO")).toString().trimmed() : QString();
        if (!account.isEmpty()) frm->Label3->setText(frm->Label3->text() + QStringLiteral(" (") + account + QLatin1Char(')'));
        frm->resize(8000 / 15, 6300 / 15);
      }
    }
    // The recordset is shared with the opener, not copied, so each stored box changes the opener's
    // record at once.
    frm->DatCF->SetRecordset(record);
    // A box bound to a column the record does not have shows nothing and takes nothing.
    for (QWidget* w : frm->findChildren<QWidget*>()) {
      auto* bc = dynamic_cast<BoundControl*>(w);
      if (bc && !bc->DataField().isEmpty() && !record->HasField(bc->DataField())) bc->SetDataSource(frm->DatCF, QString());
    }
    for (MaskEdBox* m : {frm->MaskEdBox19, frm->MaskEdBox20, frm->MaskEdBox90, frm->MaskEdBox91, frm->MaskEdBox92, frm->MaskEdBox93,
                         frm->MaskEdBox2})
      m->setEnabled(editable);
    // MaskEdBox1 has a column only for kinds 2 and 3, hence the extra condition.
    frm->MaskEdBox1->setEnabled(editable && (kind == 2 || kind == 3));
    if (kind == 11) {
      frm->Text1->setEnabled(editable);
      // A non-zero IMPFLUS locks the two check boxes, while the description stays editable. A
      // record without that column counts as zero.
      const bool flows = record->HasField(QStringLiteral("IMPFLUS")) && record->Value(QStringLiteral("IMPFLUS")).toInt() != 0;
      frm->Check1->setEnabled(editable && !flows);
      frm->Check2->setEnabled(editable && !flows);
    }
    frm->Check11->setEnabled(editable);
    frm->Figure({"Stampa,Print", "Uscita,Exit"});
    frm->Traduci();
    frm->MostraModale();
    return 0;
  });
  // Outside the section, so the pointer is restored and the panel unloaded even if the preparation
  // ended early.
  SetMousePointer(vbDefault);
  pickers::Unload(form);
}
