#pragma once
// The module that reads PDF files for the program (PaginePdf): plain functions the
// program finds by name once it has opened the module.
class QImage;

extern "C" {
// The document, or nullptr when the file cannot be read as a PDF.
void* morvo_pdf_apri(const char* file);
int morvo_pdf_pagine(void* doc);
void morvo_pdf_misura(void* doc, int page, double* width, double* height);
void morvo_pdf_disegna(void* doc, int page, int width, int height, QImage* out);
void morvo_pdf_chiudi(void* doc);
}
