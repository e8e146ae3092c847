/*
 * Swaps the plain page frame for the bordered one by overriding the base sheet's factory method.
 */
#include "treesheet/TreeSheetBordered.h"

namespace TreeSheet {

IMPLEMENT_DYNCREATE(CTreeSheetBordered, CTreeSheetEx)

CTreeSheetBordered::~CTreeSheetBordered() = default;

CPropPageFrame* CTreeSheetBordered::NewPageFrame() { return new CPropPageFrameBordered; }

}  // namespace TreeSheet
