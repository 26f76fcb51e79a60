#include "stock/windows/MdCalcQtaLst.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScrollBar>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdRicercaRighe.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MsgBox.h"
#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdTotRiga.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"

using namespace morvo;

namespace {
QString operatore(int codice) {
  switch (codice) {
    case 0: return QStringLiteral("+");
    case 1: return QStringLiteral("-");
    case 2: return QStringLiteral("*");
    case 3: return QStringLiteral("/");
    default: return QString();
  }
}
}  // namespace

void CalcQtaLst(QScrollBar* HScroll1, MaskEdBox* quantita, MaskEdBox* prezzo, MaskEdBox* fattore, db::Recordset* articolo) {
  const int which = HScroll1 ? HScroll1->value() : 0;
  if (which == 0) return;
  ErrSection s(QStringLiteral("Sect. CalcQtaLst()"));
  s.run([&] {
    const auto fine = qScopeGuard([&] {
      HScroll1->setEnabled(true);
      {
        QSignalBlocker b(HScroll1);
        HScroll1->setValue(0);
      }
      if (HScroll1->isVisible()) HScroll1->setFocus();
    });
    const bool perQuantita = which < 0;
    if (perQuantita && (!quantita || !quantita->isEnabled())) return 0;
    if (!perQuantita && (!prezzo || !prezzo->isEnabled())) return 0;
    if (!perQuantita && CnfNoFatMlt == 5) {
      MsgBox(DizionMsg(87), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    if (!FinestreDialogoSeekA.formula) {
      MsgBox(DizionMsg(9961), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    HScroll1->setEnabled(false);
    FormulaQta f;
    f.caption = DizionMsg(perQuantita ? 1187 : 1188);
    LeggiFormulaQta(*Catalogo::Anni().connessione(), f);
    if (perQuantita && CnfNoFatMlt > 1) f.operatore1 = 2;
    if (CnfNoFatMlt == 5) {
      f.operatore2 = 2;
      HScroll1->setProperty("Tag", QString());
      f.datiAggiuntivi = true;
    }
    if (!FinestreDialogoSeekA.formula(f, perQuantita ? -1 : 1)) return 0;
    if (f.operando1.trimmed().isEmpty() || f.operando2.trimmed().isEmpty()) return 0;
    bool ok1 = true, ok2 = true, ok3 = true;
    const double primo = seeka::Numero(f.operando1, &ok1), secondo = seeka::Numero(f.operando2, &ok2);
    const QString terzoTesto = f.operando3.trimmed();
    const double terzo = seeka::Numero(terzoTesto, &ok3);
    if (!ok1 || !ok2 || !ok3) {
      MsgBox(DizionMsg(223), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    double r = 0;
    CalcQtaLst1(operatore(f.operatore1), r, primo, secondo);
    if (CnfNoFatMlt != 3 && !terzoTesto.isEmpty() && terzoTesto != QLatin1String("0")) CalcQtaLst1(operatore(f.operatore2), r, r, terzo);
    if (r == 0) return 0;
    if (perQuantita) {
      if (!seeka::Vuota(quantita->text())) {
        const QString prima = quantita->text();
        const double q = CnfNoFatMlt == 5 ? Arrotonda(r, CnfNumDecQ).toDouble() : Arrotonda(seeka::Numero(prima) * r, CnfNumDecQ).toDouble();
        quantita->SetText(seeka::Scritto(q));
        if (articolo && fattore && CnfNoFatMlt != 5) fattore->SetText(prima);
        // The caller's own check of the quantity runs as the box is left.
        quantita->setFocus();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(quantita, &tab);
      }
    } else {
      prezzo->SetText(seeka::Testo(prezzo, r));
    }
    if (CnfNoFatMlt == 5 && f.datiAggiuntivi)
      HScroll1->setProperty("Tag", QLatin1Char('[') + f.operando1 + QLatin1Char('x') + f.operando2 + QLatin1Char(']'));
    return 0;
  });
}
