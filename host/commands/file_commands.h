// The commands that open, save, write out and close drawings.
#pragma once

namespace host {

class HostSession;

void OpenCommand(HostSession& session);
void SaveCommand(HostSession& session);
void SaveAsCommand(HostSession& session);
void NewCommand(HostSession& session);
void QuitCommand(HostSession& session);
void SvgCommand(HostSession& session);
// A copy of the drawing as DXF R12 (its geometry, for programs that read only R12)
// or R2000, leaving the drawing's own file as it is.
void DxfOutCommand(HostSession& session);

}  // namespace host
