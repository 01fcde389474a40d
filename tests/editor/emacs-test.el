;;; emacs-test.el --- Emacs set up by the README's recipe, with zentavo-line --lsp  -*- lexical-binding: t -*-
;; As a player uses it: three files of a folder opened (one GBK), their
;; diagnostics as flymake shows them, a line typed at the end of a file, a
;; definition added that clears another file's finding, a quick fix and a
;; save.  Emacs runs in batch here, so what an idle editor does by itself
;; (eglot sends changes, flymake shows them) is done by `zentavo-pause'.
;; Every step waits with a limit of its own; what it saw goes to $RESULT one
;; fact per line, for recipe-test to compare.

(require 'eglot)
(require 'seq)

(defvar zentavo-folder (getenv "FOLDER"))
(defvar zentavo-result (getenv "RESULT"))
(defvar zentavo-names '("a.qova" "b.qova" "c.qova"))

(defun zentavo-say (format-string &rest arguments)
  (let ((coding-system-for-write 'utf-8-unix))
    (write-region (concat (apply #'format format-string arguments) "\n") nil zentavo-result t 'quiet)))

(defun zentavo-buffer (name) (get-file-buffer (expand-file-name name zentavo-folder)))

(defun zentavo-pause ()
  "What Emacs does when the player pauses: the idle timers run, messages come in."
  (dolist (timer (copy-sequence timer-idle-list))
    (timer-event-handler timer))
  (accept-process-output nil 0.02))

(defun zentavo-wait (what seconds done)
  "Pause until DONE holds, at most SECONDS; say WHAT timed out if it never does."
  (let ((deadline (+ (float-time) seconds)))
    (while (and (not (funcall done)) (< (float-time) deadline))
      (zentavo-pause))
    (or (funcall done) (progn (zentavo-say "timed out: %s" what) nil))))

(defun zentavo-diagnostics (name &optional code)
  "The diagnostics flymake shows in NAME's buffer (only CODE's, if given)."
  (with-current-buffer (zentavo-buffer name)
    (seq-filter (lambda (diagnostic)
                  (or (null code) (equal code (plist-get (zentavo-lsp diagnostic) :code))))
                (flymake-diagnostics))))

(defun zentavo-lsp (diagnostic)
  (cdr (assoc 'eglot-lsp-diag (flymake-diagnostic-data diagnostic))))

(defun zentavo-place (diagnostic)
  "DIAGNOSTIC's line and column, counted in characters from 1."
  (with-current-buffer (flymake-diagnostic-buffer diagnostic)
    (save-excursion
      (goto-char (flymake-diagnostic-beg diagnostic))
      (cons (line-number-at-pos) (1+ (- (point) (line-beginning-position)))))))

(defun zentavo-type (name keys)
  "Type KEYS in NAME's buffer as the player would, each key a command."
  (with-current-buffer (zentavo-buffer name)
    (switch-to-buffer (current-buffer))
    (execute-kbd-macro (kbd keys))))

(defun zentavo-play ()
  (dolist (name (reverse zentavo-names))
    (with-current-buffer (find-file-noselect (expand-file-name name zentavo-folder))
      ;; eglot-ensure connects after the command that opened the file.
      (run-hooks 'post-command-hook)))
  (zentavo-say "encoding %s" (buffer-local-value 'buffer-file-coding-system (zentavo-buffer "a.qova")))
  (zentavo-say "servers %d"
               (length (delete-dups (mapcar (lambda (name)
                                              (with-current-buffer (zentavo-buffer name) (eglot-current-server)))
                                            zentavo-names))))
  ;; Flymake starts once a buffer is shown; nothing is shown in batch.
  (dolist (name zentavo-names)
    (with-current-buffer (zentavo-buffer name) (flymake-start)))
  (let ((expected (string-to-number (getenv "EXPECTED"))))
    (zentavo-wait "the first diagnostics" 10
                  (lambda () (>= (apply #'+ (mapcar (lambda (name) (length (zentavo-diagnostics name)))
                                                    zentavo-names))
                                 expected))))
  (dolist (name zentavo-names)
    (dolist (diagnostic (zentavo-diagnostics name))
      (let ((place (zentavo-place diagnostic))
            (lsp (zentavo-lsp diagnostic)))
        (zentavo-say "diagnostic %s:%d:%d: %s: %s" name (car place) (cdr place)
                     (pcase (plist-get lsp :severity) (1 "error") (2 "warning") (_ "note"))
                     (plist-get lsp :message)))))

  ;; A line typed at the end of c.qova, key by key.
  (zentavo-type "c.qova" "M-> f u l e , 2")
  (when (zentavo-wait "the typed line's diagnostics" 5
                      (lambda () (seq-find (lambda (d) (equal (zentavo-place d) '(2 . 1)))
                                           (zentavo-diagnostics "c.qova" "unknown-keyword"))))
    (zentavo-say "typed c.qova:2:1: unknown-keyword"))

  ;; A tool material JADE added at the top of a.qova: b.qova's finding about it goes.
  (let ((before (length (zentavo-diagnostics "b.qova" "no-tool-material"))))
    (zentavo-type "a.qova" "M-< tool SPC material,JADE,2,500,7.0,3,10 RET")
    (zentavo-wait "b.qova's diagnostics after a.qova changed" 5
                  (lambda () (null (zentavo-diagnostics "b.qova" "no-tool-material"))))
    (zentavo-say "cross-file b.qova no-tool-material %d -> %d"
                 before (length (zentavo-diagnostics "b.qova" "no-tool-material"))))

  ;; The quick fix on b.qova's "fule", as the player asks for it there.
  (with-current-buffer (zentavo-buffer "b.qova")
    (switch-to-buffer (current-buffer))
    (goto-char (point-min))
    (forward-line 2)
    (eglot-code-actions (point) (line-end-position) "quickfix" t)
    (zentavo-say "fixed b.qova:3 %s" (buffer-substring-no-properties (line-beginning-position) (line-end-position))))

  (with-current-buffer (zentavo-buffer "a.qova")
    (save-buffer))
  (zentavo-say "done"))

;; Whatever goes wrong is said, and Emacs ends rather than waits.
(condition-case problem
    (zentavo-play)
  (error (zentavo-say "failed: %S" problem)))
(let ((server (with-current-buffer (zentavo-buffer "a.qova") (eglot-current-server))))
  (when server (ignore-errors (eglot-shutdown server))))
(kill-emacs 0)
